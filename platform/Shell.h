#pragma once

#include <QString>
#include <vector>

#include "platform/ScopedOverride.h"

namespace platform {

// Whether a link text may be handed to the desktop: only a web or mail address (http:, https:,
// mailto:). A link comes from a material or a pasted lesson code that anybody can write; a file
// path or a script must never be opened from one.
bool IsOpenableLink(const QString& link);

// Hands an openable link to the desktop's default handler ("open"); any other text is ignored.
// The desktop's answer is not examined.
void OpenLink(const QString& link);

// While it lives, the links handed to the desktop are recorded instead of opened.
class TShellRecorder : TScopedOverride<TShellRecorder*> {
  public:
    TShellRecorder();

    std::vector<QString> opened;
};

}  // namespace platform
