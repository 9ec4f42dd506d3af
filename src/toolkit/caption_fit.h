// How the window's layout fits a language's captions, measured by the toolkit in its own pixels:
// the captions column ("Produttore:", "Sito web:") as wide as its wider caption, both right-aligned
// to its edge, the values' column moved right by what that needs, and "Chiudi"'s button widened to
// its caption, keeping its right edge. The design's language keeps the design's places.
#pragma once

#include <algorithm>
#include <string_view>

#include "toolkit/languages.h"
#include "toolkit/main_form_controls.h"

namespace velmora {

// The gap between the captions column and the values, in design pixels.
inline constexpr int CaptionsGap = 6;
// Room on either side of a push button's caption, in design pixels.
inline constexpr int ButtonPadding = 8;

struct TCaptionWidths {
    int label1 = 0;
    int label2 = 0;
    // Button1's caption.
    int button1 = 0;
};

// Where a control the fit moves stands: left and width in its parent, in the toolkit's pixels.
// place is the control's design place scaled (width 0 for a label); scaled turns design pixels
// into the toolkit's. Every other control keeps place.
template <typename TScaled>
TDesignRect FittedPlace(const TControl& control, TDesignRect place, const TLanguage& language,
                        const TCaptionWidths& widths, TScaled scaled) {
    if (IsDesignLanguage(language)) return place;
    const std::string_view name = control.name;
    const int captionsLeft = scaled(ControlNamed("Label1").place.left);
    const int captionsRight = captionsLeft + std::max(widths.label1, widths.label2);
    if (name == "Label1") place.left = captionsRight - widths.label1;
    if (name == "Label2") place.left = captionsRight - widths.label2;
    if (name == "Label7" || name == "Label8") place.left = std::max(place.left, captionsRight + scaled(CaptionsGap));
    const int buttonWidth = widths.button1 + 2 * scaled(ButtonPadding);
    if (name == "Button1" && buttonWidth > place.width) {
        place.left += place.width - buttonWidth;
        place.width = buttonWidth;
    }
    return place;
}

// The mirror of place in a parent parentWidth wide, for a right-to-left window.
constexpr TDesignRect Mirrored(TDesignRect place, int parentWidth) {
    place.left = parentWidth - place.left - place.width;
    return place;
}

}  // namespace velmora
