#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "platform/ScopedOverride.h"

class QWidget;

namespace platform {

// The file-save dialog. `filter` is written "description|pattern" (several pairs joined by '|').
// The name is taken as typed: no extension is added and an existing file is replaced without a
// question. Returns nothing when the user cancels.
std::optional<QString> SaveFileName(QWidget* parent, const QString& filter);

// The file-open dialog: an existing file, or nothing when the user cancels.
std::optional<QString> OpenFileName(QWidget* parent, const QString& filter);

using SaveFileAnswer = std::function<std::optional<QString>(const QString& filter)>;

// While it lives, a test answers the save dialog instead of the user.
class TSaveFileAnswerScope : TScopedOverride<SaveFileAnswer> {
  public:
    explicit TSaveFileAnswerScope(SaveFileAnswer answer);
};

// While it lives, a test answers the open dialog instead of the user.
class TOpenFileAnswerScope : TScopedOverride<SaveFileAnswer> {
  public:
    explicit TOpenFileAnswerScope(SaveFileAnswer answer);
};

}  // namespace platform
