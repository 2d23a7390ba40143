// The one translation unit that compiles the stb implementations.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
// Debian's stb_vorbis.h is the whole implementation; other files define
// STB_VORBIS_HEADER_ONLY before including it.
#include <stb/stb_vorbis.h>
