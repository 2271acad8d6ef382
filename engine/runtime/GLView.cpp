/*
 * Fits the design area into the frame and converts points between the two. Each accepted size
 * change reruns update, which derives the scale and the centred viewport that both conversions
 * read. Until a design size is set the frame size takes its place, giving a scale of 1.
 */
#include "engine/runtime/GLView.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace ze {

GLView& GLView::shared() {
    static GLView view;
    return view;
}

void GLView::setFrameSize(float width, float height) {
    // The negated test also refuses NaN, and a refused size leaves the previous one in force.
    if (!(width > 0 && height > 0)) {
        log("GLView: frame size %gx%g refused", static_cast<double>(width),
            static_cast<double>(height));
        return;
    }
    frame_ = {width, height};
    update();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0 && height > 0)) {
        log("GLView: design resolution %gx%g refused", static_cast<double>(width),
            static_cast<double>(height));
        return;
    }
    design_ = {width, height};
    hasDesign_ = true;
    policy_ = policy;
    update();
}

Size GLView::getDesignResolutionSize() const {
    return hasDesign_ ? design_ : frame_;
}

void GLView::update() {
    Size design = getDesignResolutionSize();
    if (design.width <= 0 || design.height <= 0 || frame_.width <= 0 || frame_.height <= 0) {
        // A scale of 1 keeps convertToGL from dividing by zero before a frame size is known.
        scaleX_ = scaleY_ = 1;
        viewport_ = {0, 0, frame_.width, frame_.height};
        return;
    }
    switch (policy_) {
    case ResolutionPolicy::ShowAll: {
        // The smaller ratio makes both sides fit: a 480x320 design in a 1136x640 frame has ratios
        // of about 2.37 and 2, so the scale is 2 and the 960x640 viewport starts at x = 88.
        float scale = std::min(frame_.width / design.width, frame_.height / design.height);
        scaleX_ = scaleY_ = scale;
        break;
    }
    }
    float w = design.width * scaleX_;
    float h = design.height * scaleY_;
    viewport_ = {(frame_.width - w) / 2, (frame_.height - h) / 2, w, h};
}

Vec2 GLView::convertToGL(Vec2 viewPoint) const {
    // The viewport's top edge, measured from the frame's top, is its bottom
    // margin because show-all centres it.
    float top = frame_.height - viewport_.maxY();
    // With those numbers view point (568, 320) becomes (480 / 2, 320 - 320 / 2), which is (240,
    // 160), the centre of the design.
    Size design = getDesignResolutionSize();
    return {(viewPoint.x - viewport_.origin.x) / scaleX_,
            design.height - (viewPoint.y - top) / scaleY_};
}

Vec2 GLView::convertToView(Vec2 glPoint) const {
    float top = frame_.height - viewport_.maxY();
    Size design = getDesignResolutionSize();
    return {glPoint.x * scaleX_ + viewport_.origin.x, (design.height - glPoint.y) * scaleY_ + top};
}

// Assigns over the object in place, so pointers to the shared view stay valid.
void GLView::reset() {
    *this = GLView();
}

} // namespace ze
