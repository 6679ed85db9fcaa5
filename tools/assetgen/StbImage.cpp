// The one translation unit that holds stb_image's implementation: PNG decoding
// for the checks, and JPEG for checking the browser's copy of the level pictures.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
