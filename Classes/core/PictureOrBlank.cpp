/*
 * Tries the picture first and sizes a blank sprite only as the fallback; the scale applies to
 * whichever was made.
 */
#include "core/PictureOrBlank.h"

#include "engine/render/Sprite.h"

ze::Sprite* pictureOrBlank(const std::string& file, ze::Size designed, float scale) {
    ze::Sprite* sprite = ze::Sprite::create(file);
    if (!sprite && (sprite = ze::Sprite::create()))
        sprite->setContentSize(designed);
    if (sprite)
        sprite->setScale(scale);
    return sprite;
}
