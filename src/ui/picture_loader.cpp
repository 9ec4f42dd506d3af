/*
 * Reads the icon file once and puts the picture before JudgePicture, then before the toolkit's
 * reader only when the verdict is pvForToolkit. Refusals leave as TFailure, so a returned picture
 * was accepted on the very bytes it holds.
 */
#include "ui/picture_loader.h"

#include "core/failure.h"
#include "picture/picture_check.h"
#include "picture/picture_file.h"
#include "ui/application.h"

#include <utility>

namespace velmora {

TPicture LoadPicture(const std::string& path, TApplication& application) {
    TPictureFile file = ReadPictureFile(path);
    TPicture picture(std::move(file.bytes), std::move(file.format));
    TPictureVerdict verdict = TPictureVerdict::pvUnreadable;
    try {
        verdict = JudgePicture(picture.Bytes(), picture.Format());
    } catch (const TFailure& failure) {
        // The format's library can't be had: the picture can't be judged, nor shown.
        throw TFailure(UnreadablePictureMessage(path, failure.what()));
    }
    switch (verdict) {
        case TPictureVerdict::pvShows:
            return picture;
        case TPictureVerdict::pvUnreadable:
            throw TFailure(UnreadablePictureMessage(path, UnreadableDataReason));
        case TPictureVerdict::pvForToolkit:
            break;
    }
    // Toolkit, not StartedToolkit: PictureFailure needs no display, so a rare format can be judged
    // without one.
    TToolkit* toolkit = application.Toolkit();
    if (toolkit == nullptr) throw TFailure(application.ToolkitFailure());
    const std::string reason = toolkit->PictureFailure(picture);
    if (!reason.empty()) throw TFailure(UnreadablePictureMessage(path, reason));
    return picture;
}

}  // namespace velmora
