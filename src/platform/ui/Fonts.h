// The game's two typefaces, opened with SDL_ttf at the sizes asked for and kept for the run.
#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace astro {

/// DejaVu Sans for small text, Comfortaa (rounded) for titles and buttons. Both cover every
/// accent of Portuguese and Spanish.
enum class FontFace { Sans, SansBold, Title, TitleBold };

namespace fonts {
/// The asset path of a face ("fonts/DejaVuSans.ttf").
const char* assetName(FontFace face);
/// The face at a size in pixels, or null after logging why it cannot be opened.
TTF_Font* get(FontFace face, int pixelSize);
/// Closes every open font (the cache also empties itself when it grows large).
void closeAll();
}  // namespace fonts

}  // namespace astro
