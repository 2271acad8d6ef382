#pragma once
// The painting screen's canvas and the brush that stamps into it.

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "paint/AreaMap.h"
#include "paint/DoodleInfo.h"

namespace ze {
class Node;
}

/// The 641 x 641 canvas and the brush: a sprite on the garment texture drawn
/// through the brush program, which lets paint only onto pixels of the
/// chosen area of the garment's area map (uniform "u_area"), through the
/// brush tip (texture unit 1) and the area texture (unit 2).
///
/// Stamp points are view coordinates (origin top left, y down) of the window
/// the canvas is shown in; `origin` is the canvas's top-left corner there.
/// GL objects live in the current context: `pause` lets go of those the
/// context takes with it and `resume` makes them again.
class PaintCanvas {
public:
    /// The canvas, shown in `screen` centred on `centre` (window points),
    /// its top-left corner at `origin` (view coordinates), and the brush for
    /// the garment of `info`. False when the canvas cannot be made.
    bool create(ze::Node* screen, ze::Vec2 centre, ze::Vec2 origin, const DoodleInfo& info);

    /// Readies the brush for drawing: the area map and its texture, the brush
    /// program and its uniforms, the texture units. What it builds is kept
    /// while the garment and the graphics context stay the same (building the
    /// program costs a frozen frame at its first draw); `pause` and `resume`
    /// force a rebuild, and a brush released by a pause is made again here.
    void ready();
    /// A square stamp `side` points wide.
    void setStampSide(float side) { mask_ = {side, side}; }
    /// The paint colour (alpha is always drawn as 1).
    void setColour(ze::Color4F colour) { colour_ = colour; }
    /// Picks the area under `p`: true and sets "u_area" when `p` lies in one;
    /// false (and "u_area" unchanged) otherwise, and always false when the
    /// area map was refused or the brush cannot draw.
    bool pickArea(ze::Vec2 p);
    /// Places the brush sprite and sets "u_offset" for one stamp at `p`.
    /// Draws nothing.
    void placeStamp(ze::Vec2 p);
    /// Draws the brush sprite once into the canvas.
    void stamp();
    /// Stamps `points` into the target the caller has begun, in the area
    /// under the first of them.
    void replay(const std::vector<ze::Vec2>& points);
    /// One draw with no area matching, so that the rasterizer compiles the
    /// program now rather than at the first stroke.
    void warmUp();
    /// The graphics context is going: drops the garment texture from the
    /// cache and releases the brush sprite.
    void pause();
    /// The graphics context was made again: the brush and its program anew.
    void resume();
    /// Lets go of every texture and the program (before the screen goes).
    void release();

    ze::RenderTexture* canvas() const { return canvas_.get(); }
    /// The brush sprite (null while paused). Not owned by the caller.
    ze::Sprite* brush() const { return brush_.get(); }
    /// The current value of "u_area".
    int area() const { return area_; }
    ze::Size stampSize() const { return mask_; }
    ze::Color4F colour() const { return colour_; }
    const AreaMap& areaMap() const { return areaMap_; }

private:
    /// Builds the brush sprite on the garment texture (cache load).
    void buildBrush();
    /// Texture units 1 and 2 hold the brush tip and the area texture.
    void bindTextures();
    /// Builds the brush program from "brush.fsh"; null with a trace line.
    void buildProgram();

    DoodleInfo info_;
    ze::Vec2 origin_;
    ze::RefPtr<ze::RenderTexture> canvas_;
    ze::RefPtr<ze::Sprite> brush_;
    ze::RefPtr<ze::Texture2D> garmentTexture_;
    ze::RefPtr<ze::Texture2D> brushTip_;
    AreaMap areaMap_;
    std::string areaMapFile_; // the file areaMap_ was read from
    ze::RefPtr<ze::Texture2D> areaTexture_;
    ze::RefPtr<ze::GLProgram> program_;
    bool rebuild_ = true;   // the next ready() builds everything anew
    ze::Size mask_{60, 60}; // the line brush's tip until told otherwise
    ze::Color4F colour_{0, 0, 0, 1};
    int area_ = 0;
};
