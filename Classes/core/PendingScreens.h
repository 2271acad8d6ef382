#pragma once
// Screens that other parts of the game are still bringing in.
//
// TEMPORARY: the dress-up scene's interface is in the tree before its
// implementation. Until "dressup/DressSelectViewScene.cpp" exists, the code
// that would enter or call that scene writes a trace line instead, so that
// the game library links. Remove this header, and the branches it selects,
// once the scene is built. (An incremental build does not notice the file
// appearing: touch the files that include this header then.)

#if __has_include("dressup/DressSelectViewScene.cpp")
#define ZB_HAVE_DRESS_UP_SCENE 1
#else
#define ZB_HAVE_DRESS_UP_SCENE 0
#endif
