#pragma once

#include <filesystem>
#include <memory>

#include "vocabulary/Tango.h"

namespace zelpa {

// Keeps the material a learner works on in step with its file. Another program may write the
// file meanwhile (ktgtool import, an editor, a sync tool); its words and texts are then read
// again, and the learner's histories, which only this program changes, are carried over to
// them, so that neither side loses anything.
class TMaterialKeeper {
  public:
    TMaterialKeeper(TTangoList& material, std::filesystem::path path);

    // Saves the material's histories. When the file changed since it was last read or written,
    // its newer version takes the histories and is saved instead; the material itself takes
    // that version only at `TakeNewerVersion`, as a window may still show one of its words.
    // Throws std::system_error when nothing could be saved (the material keeps everything and
    // the next save writes it); a newer version that cannot be read whole is never written over.
    void Save();
    // Lets the material take the newer version of its file that a save met, or that is on disk
    // now; call it while no window holds one of its words. True when it took one.
    bool TakeNewerVersion();

    const std::filesystem::path& Path() const { return FPath; }

  private:
    // The file's version now, read whole, with the material's histories carried over to it.
    std::unique_ptr<TTangoList> ReadNewerVersion() const;

    TTangoList& FMaterial;
    std::filesystem::path FPath;
    // The newer version a save wrote, waiting for `TakeNewerVersion`.
    std::unique_ptr<TTangoList> FNewer;
};

}  // namespace zelpa
