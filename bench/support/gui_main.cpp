// main() of the benchmarks that need windows: one application on Qt's offscreen platform, and a
// temporary program folder, since a keyboard window saves its settings file there when it goes.
#include <benchmark/benchmark.h>

#include <QDir>

#include "platform/Application.h"
#include "platform/ProgramFolder.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::TApplication application(argc, argv);
    const platform::TProgramFolderScope programFolder(QDir::tempPath().toStdString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
