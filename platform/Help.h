#pragma once

#include <string>
#include <vector>

class QWidget;

#include "platform/ScopedOverride.h"

namespace platform {

// The application's help: an HTML file with one anchor "topicN" per topic number, shown in a
// help window of its own.
void SetHelpFile(const std::string& path);
// Opens the help window at topic `topic`; a missing help file is reported in a message box.
void ShowHelpTopic(int topic);

// Makes F1 in `window` open help topic `topic` (the window's help context).
void SetHelpContext(QWidget& window, int topic);

// While it lives, help topics are recorded instead of shown.
class THelpRecorder : TScopedOverride<THelpRecorder*> {
  public:
    THelpRecorder();

    std::vector<int> topics;
};

}  // namespace platform
