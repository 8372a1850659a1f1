// sorvel: the vocabulary trainer for Japanese learners of Korean.
#include "keyboard/Fkeybord.h"
#include "keyboard/Fptndlg.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/SingleInstance.h"
#include "trainer/Fktgstmi.h"
#include "trainer/Flearn.h"
#include "trainer/Frmelcd.h"
#include "trainer/Fskyzi.h"
#include "trainer/Ftanmenu.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace {
// The trainer's windows besides the menu, made in this order and handed to the forms that
// borrow them once all exist.
struct TOtherWindows {
    explicit TOtherWindows(zelpa::TfrmTanMenu& frmTanMenu)
        : frmLearn(&frmTanMenu),
          frmSelectKyozai(frmKeyboard, &frmTanMenu),
          frmKTGSetsumei(&frmLearn),
          frmRMelCode(&frmTanMenu) {
        frmKeyboard.setAttribute(Qt::WA_QuitOnClose, false);
        const zelpa::TLearningWindows windows{frmTanMenu,      frmKeyboard, frmLearn,
                                              frmSelectKyozai, frmPattern,  frmKTGSetsumei,
                                              frmRMelCode};
        frmTanMenu.Borrow(windows);
        frmLearn.Borrow(windows);
        frmKeyboard.Borrow({frmPattern});
    }

    zelpa::TfrmKeyboard frmKeyboard{"sorvel.dat"};
    zelpa::TfrmLearn frmLearn;
    zelpa::TfrmSelectKyozai frmSelectKyozai;
    zelpa::TfrmPattern frmPattern;
    zelpa::TfrmKTGSetsumei frmKTGSetsumei;
    zelpa::TfrmRMelCode frmRMelCode;
};
}  // namespace

int main(int argc, char** argv) {
    platform::TApplication application(argc, argv);
    // Only the menu ends the program; the keyboard and the dialogs come and go.
    QApplication::setQuitOnLastWindowClosed(false);
    int result = 1;
    // A second sorvel in the same folder would save answers over the first one's: it brings the
    // first to the front instead and ends. The window in front is the menu, or the window a run
    // shows modally.
    // A material opened from the file manager comes as the one argument; started without
    // arguments, sorvel is as ever. A second start hands its material to the first.
    std::error_code error;
    const std::string handOver =
        argc > 1 ? std::filesystem::absolute(argv[1], error).string() : std::string();
    QWidget* front = nullptr;
    zelpa::TfrmTanMenu* menu = nullptr;
    const platform::TSingleInstance instance(
        QStringLiteral("sorvel"),
        [&front] {
            QWidget* window =
                QApplication::activeModalWidget() ? QApplication::activeModalWidget() : front;
            if (!window)
                return;
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->raise();
            window->activateWindow();
        },
        handOver,
        [&menu](const std::string& path) {
            // Only while the menu is not waiting for a run or a dialog to end.
            if (menu && !QApplication::activeModalWidget())
                platform::RunGuarded([&] { menu->OpenKyozaiFile(path); });
        });
    if (!instance.First())
        return 0;
    platform::RunGuarded([&] {
        platform::SetApplicationTitle(QStringLiteral("Quorin Vestra"));
        zelpa::TfrmTanMenu frmTanMenu;
        front = &frmTanMenu;
        menu = &frmTanMenu;
        // The other windows wait until the menu is on the screen: right after its first paint,
        // or sooner if the learner needs one before that.
        std::optional<TOtherWindows> others;
        const auto makeOthers = [&] {
            if (!others)
                others.emplace(frmTanMenu);
        };
        frmTanMenu.BorrowLater(makeOthers);
        platform::AfterFirstPaint(frmTanMenu, makeOthers);
        frmTanMenu.show();
        if (!handOver.empty())
            frmTanMenu.OpenKyozaiFile(handOver);
        result = application.exec();
        front = nullptr;
        menu = nullptr;
    });
    return result;
}
