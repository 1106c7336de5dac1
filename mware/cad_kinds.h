#pragma once

// The kinds of boards and layers. Both are stored as 32-bit integers, and the board templates
// of the settings may use codes that have no name here, so they are plain integers with named
// constants rather than closed enumerations.

#include <cstdint>

namespace mware {

using TCadBoardType = std::int32_t;

inline constexpr TCadBoardType tbProcsCont = 1; // the process board
inline constexpr TCadBoardType tbSystem = 5;
// Boards the file commands create for loaded artwork.
inline constexpr TCadBoardType tbDrawingArtwork = 6; // DXF drawings
inline constexpr TCadBoardType tbGerberArtwork = 7;
inline constexpr TCadBoardType tbDrillArtwork = 8;
inline constexpr TCadBoardType tbDrill = 9;

using TCadLayerType = std::int32_t;

inline constexpr TCadLayerType tcUser = 3;
inline constexpr TCadLayerType tcProcsTop = 6; // "Mill_Top"
inline constexpr TCadLayerType tcDrill = 10;
// A temporary layer of the view; the clean-up deletes every layer of this kind.
inline constexpr TCadLayerType tcViewTemporary = 19;
// A drawing layer marked for the closed-loop correction, which repairs the layers of this kind.
inline constexpr TCadLayerType tcLoopCorrection = 16;
// A kind that the document file does not keep.
inline constexpr TCadLayerType tcNotStored = 20;

} // namespace mware
