/*
 * Saves a material's histories to its file and, when another program changed that file, reads the
 * file's version whole, gives it the histories and saves that version instead. Save keeps such a
 * version in FNewer, and FMaterial takes its words only at TakeNewerVersion, which then drops it.
 * Until then, each later save writes FNewer.
 */
#include "trainer/MaterialKeeper.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/FileError.h"

namespace zelpa {

TMaterialKeeper::TMaterialKeeper(TTangoList& material, std::filesystem::path path)
    : FMaterial(material), FPath(std::move(path)) {}

void TMaterialKeeper::Save() {
    if (FNewer) {
        // Answers recorded since the last save exist only in FMaterial, so they are copied into
        // the waiting version before it is written again.
        FNewer->TakeHistoriesOf(FMaterial);
    }
    TTangoList& target = FNewer ? *FNewer : FMaterial;
    try {
        target.SaveToFile(FPath);
        return;
    } catch (const std::system_error& error) {
        // Only a change on disk is recovered from; any other failure propagates and leaves FNewer
        // as it was.
        if (error.code() != platform::TFileProblem::ChangedOnDisk) {
            throw;
        }
    }
    std::unique_ptr<TTangoList> newer = ReadNewerVersion();
    newer->SaveToFile(FPath);
    // Assigned only after both the read and the write succeeded, so a throw from either leaves
    // FNewer unchanged.
    FNewer = std::move(newer);
}

bool TMaterialKeeper::TakeNewerVersion() {
    if (!FNewer && FMaterial.ChangedOnDisk(FPath)) {
        try {
            FNewer = ReadNewerVersion();
        } catch (const std::system_error&) {
            // Unreadable for now: the next save says why, and this is tried again later.
            return false;
        }
    }
    if (!FNewer) {
        return false;
    }
    FMaterial.TakeWordsOf(*FNewer);
    FNewer.reset();
    return true;
}

std::unique_ptr<TTangoList> TMaterialKeeper::ReadNewerVersion() const {
    auto newer = std::make_unique<TTangoList>();
    const TReadOutcome outcome = newer->LoadFromFile(FPath);
    if (outcome == TReadOutcome::NoFile) {
        throw platform::TFileError(std::error_code(ENOENT, std::generic_category()),
                                   platform::TFileAction::Save, FPath);
    }
    if (outcome != TReadOutcome::Complete) {
        throw platform::TFileError(platform::TFileProblem::ChangedOnDisk,
                                   platform::TFileAction::Save, FPath);
    }
    newer->TakeHistoriesOf(FMaterial);
    return newer;
}

}  // namespace zelpa
