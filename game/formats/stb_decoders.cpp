// stb_image and stb_image_resize (Debian's libstb-dev), compiled once for both editions. JPEGs are
// libjpeg-turbo's (jpeg_decoder.cpp), which can shrink a photo while decoding it.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_FAILURE_STRINGS
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include "stb_warnings_off.h"
// By their full paths: /usr/include must not come before mingw's own headers.
#include VEXT_STB_IMAGE
#include VEXT_STB_IMAGE_RESIZE
#include "stb_warnings_on.h"
