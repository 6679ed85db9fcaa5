// One digest per job family over the sources that decide its bytes (the lists
// are in RecipeSources.cmake; the build computes the digests). A family's
// recipes carry its digest, so an edit of one of its sources makes its jobs run
// again while every other family's stay up to date.
#pragma once

namespace assetgen::digests {

extern const char* const kLevels;               // level pictures and season files
extern const char* const kPlayPictures;         // one per family of interface pictures
extern const char* const kMenuPictures;
extern const char* const kPanelPictures;
extern const char* const kDigitPictures;
extern const char* const kComfortPictures;
extern const char* const kIconPictures;
extern const char* const kGuidePictures;
extern const char* const kTurnDevicePictures;
extern const char* const kSheets;               // the frames sheet and the star particles
extern const char* const kEffects;              // sound effects and the spoken cue
extern const char* const kMusic;

}  // namespace assetgen::digests
