/* The stb libraries' code for the browser build, where Debian's libstb is not
   at hand: the picture decoder (with its inflater), the PNG writer and the
   TrueType rasteriser the engine uses. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
