#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "keyboard/Fkeybord.h"
#include "platform/Clipboard.h"
#include "platform/Modal.h"
#include "support/TestFolder.h"

// A keyboard window in a temporary program folder, on an in-memory clipboard, with message boxes
// recorded.
class TKeyboardWindowTest : public testing::Test {
  protected:
    std::vector<std::int32_t> Text() const {
        std::vector<std::int32_t> codes;
        window.Keyboard.GetCodes(codes);
        return codes;
    }

    TTestProgramFolder folder;
    platform::TMemoryClipboard clipboard;
    platform::TMessageBoxRecorder messages;
    zelpa::TfrmKeyboard window{"jamkey.dat"};
};
