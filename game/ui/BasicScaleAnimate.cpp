#include "game/ui/BasicScaleAnimate.h"

#include "engine/core/NotBuiltYet.h"

void BasicScaleAnimate::StartAnimation() {
    NOT_BUILT_YET("BasicScaleAnimate::StartAnimation");
}

void BasicScaleAnimate::StopAnimation() {
    NOT_BUILT_YET("BasicScaleAnimate::StopAnimation");
}

void BasicScaleAnimate::ResetScale() {
    NOT_BUILT_YET("BasicScaleAnimate::ResetScale");
}
