#pragma once

#include "keyboard/Fkeybord.h"
#include "keyboard/Fptndlg.h"
#include "support/TestFolder.h"
#include "trainer/Fktgstmi.h"
#include "trainer/Flearn.h"
#include "trainer/Frmelcd.h"
#include "trainer/Fskyzi.h"
#include "trainer/Ftanmenu.h"
#include "trainer/Windows.h"

namespace zelpa {

// A program folder of its own for a GUI test of sorvel, and the windows that sorvel lends its menu
// and its study window, made in that folder as the program makes them.
struct TSorvelTestWindows {
    TTestProgramFolder folder{false};
    TfrmKeyboard keyboard{"sorvel.dat"};
    TfrmSelectKyozai select{keyboard};
    TfrmPattern pattern;
    TfrmKTGSetsumei setsumei;
    TfrmRMelCode melCode;

    // What the menu and the study window borrow.
    TLearningWindows Lent(TfrmTanMenu& menu, TfrmLearn& learn) {
        return {menu, keyboard, learn, select, pattern, setsumei, melCode};
    }
};

}  // namespace zelpa
