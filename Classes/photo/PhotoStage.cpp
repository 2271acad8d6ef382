/*
 * Looks up the current dress-up stage, tracing when there is none.
 */
#include "photo/PhotoStage.h"

#include "engine/base/Log.h"

PhotoStage* photoStage() {
    PhotoStage* stage = Current<PhotoStage>::get();
    if (!stage)
        ze::log("photoStage: no dress-up stage");
    return stage;
}
