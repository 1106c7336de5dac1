#pragma once

// The pictures of the layer tree in the image list of the actions: a stack of layers for the
// root (index 11) and a circuit board for the board nodes (index 1).

class TImageList;

inline constexpr int kTreeRootPicture = 11;
inline constexpr int kTreeBoardPicture = 1;

// Puts the two pictures at their indexes of an empty list; the places before and between them
// stay empty, so that actions naming them show their captions.
void AddTreePictures(TImageList& images);
