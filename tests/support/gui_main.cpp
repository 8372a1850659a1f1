// main() of the GUI tests: one application object for all tests.
#include <gmock/gmock.h>

#include <QStandardPaths>

#include "platform/Application.h"

// Fontconfig keeps the fallback fonts Qt looks up (for Hangul in the help, say) until the process
// ends; the sanitizer build's leak check would count them at exit, though they are not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // GUI tests need no display: Qt's offscreen platform unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
