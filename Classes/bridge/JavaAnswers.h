#pragma once
// The screen the Java side's answers are for, reached without knowing its class.

#include "core/Current.h"

namespace ze {
class Sprite;
}

/// What the native callbacks ask of the dress-up stage: the screen that
/// opens the gallery and the shares. The stage attaches itself as
/// `Current<JavaAnswers>` while it exists; an answer that finds none is
/// dropped with a trace line.
class JavaAnswers {
public:
    virtual ~JavaAnswers() = default;
    /// Settles a garment in the middle of a drag before the game state is saved.
    virtual void settleDraggedDress() = 0;
    /// True while the gallery was asked and has not answered: the only time
    /// its answer is taken.
    virtual bool isWaitingForGallery() const = 0;
    /// The stage's status, for the trace line of an answer out of turn.
    virtual int getStatus() const = 0;
    /// Keeps the chosen picture (retained) for the backdrop photo screen.
    virtual void setGalleryPicture(ze::Sprite* sprite) = 0;
    /// Opens the backdrop photo screen over the kept picture.
    virtual void createPhotographLayer() = 0;
    /// The gallery gave no picture: back to dressing.
    virtual void returnFrameGallery() = 0;
    /// The share outcomes, forwarded to the open photo review.
    virtual void ShareContentSucceeded() = 0;
    virtual void ShareContentFailed() = 0;
    virtual void ShareContentCancelled() = 0;
};
