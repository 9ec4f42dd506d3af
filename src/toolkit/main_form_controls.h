// Every control of the main window, in the order the window makes them: what each is, where it
// stands in design pixels (96 dpi), what it shows and what a click on it runs. Both toolkits build
// their window by walking this table, and their tests check the window against it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/form_view.h"
#include "toolkit/languages.h"
#include "toolkit/main_form_layout.h"
#include "toolkit/maker.h"

namespace velmora {

enum class TControlKind { ckPanel, ckPicture, ckLabel, ckGroupBox, ckButton };

struct TDesignRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const TDesignRect&, const TDesignRect&) = default;
};

struct TRgb {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;

    friend constexpr bool operator==(const TRgb&, const TRgb&) = default;
};

inline constexpr TRgb LinkBlue{0, 128, 192};
inline constexpr TRgb PureRed{255, 0, 0};
inline constexpr TRgb PureBlue{0, 0, 255};

struct TControl {
    const char* name;
    // The control it stands in; empty: the window's client area. In a group box a place counts
    // from its client area, below its caption and inside its frame.
    std::string_view parent = {};
    TControlKind kind;
    // A label's width and height are 0: it sizes itself to its caption.
    TDesignRect place;
    // The place's top counts up from the bottom of the client area (negative), as the footer
    // stays at the bottom whatever the window's height.
    bool fromBottom = false;
    // The caption: fixed text, the form's field that fills it, or the form's language's caption.
    const char* text = "";
    std::string TFormView::*field = nullptr;
    const char* TLanguage::*caption = nullptr;
    // An address or a version: a left-to-right run even in a right-to-left window.
    bool leftToRight = false;
    bool bold = false;
    // Unset: the system's text colour.
    std::optional<TRgb> colour = std::nullopt;
    bool handCursor = false;
    void (TFormView::*onClick)() = nullptr;
};

inline constexpr std::array<TControl, 17> MainFormControls{{
    {.name = "Panel1", .kind = TControlKind::ckPanel, .place = {0, 0, DesignClientWidth, Panel1Height}},
    {.name = "Image1", .parent = "Panel1", .kind = TControlKind::ckPicture, .place = {11, 16, 45, 40}},
    {.name = "Lappname",
     .parent = "Panel1",
     .kind = TControlKind::ckLabel,
     .place = {67, 16, 0, 0},
     .field = &TFormView::Lappname,
     .bold = true},
    {.name = "Lappdesc",
     .parent = "Panel1",
     .kind = TControlKind::ckLabel,
     .place = {67, 34, 0, 0},
     .field = &TFormView::Lappdesc},
    {.name = "Lappvers",
     .parent = "Panel1",
     .kind = TControlKind::ckLabel,
     .place = {67, 53, 0, 0},
     .field = &TFormView::Lappvers},
    {.name = "Label1",
     .parent = "Panel1",
     .kind = TControlKind::ckLabel,
     .place = {11, 80, 0, 0},
     .caption = &TLanguage::publisher},
    {.name = "Label7",
     .parent = "Panel1",
     .kind = TControlKind::ckLabel,
     .place = {88, 80, 0, 0},
     .field = &TFormView::Label7},
    {.name = "Label2",
     .parent = "Panel1",
     .kind = TControlKind::ckLabel,
     .place = {27, 96, 0, 0},
     .caption = &TLanguage::webSite},
    {.name = "Label8",
     .parent = "Panel1",
     .kind = TControlKind::ckLabel,
     .place = {88, 96, 0, 0},
     .field = &TFormView::Label8,
     .leftToRight = true,
     .colour = LinkBlue,
     .handCursor = true,
     .onClick = &TFormView::Label8Click},
    {.name = "GroupBox1",
     .parent = "Panel1",
     .kind = TControlKind::ckGroupBox,
     .place = {13, 128, 349, 112},
     .caption = &TLanguage::newVersionBox,
     .bold = true},
    {.name = "Lappversavail",
     .parent = "GroupBox1",
     .kind = TControlKind::ckLabel,
     .place = {6, 16, 0, 0},
     .field = &TFormView::Lappversavail,
     .bold = true,
     .colour = PureRed},
    {.name = "Lappwebpage",
     .parent = "GroupBox1",
     .kind = TControlKind::ckLabel,
     .place = {6, 48, 0, 0},
     .field = &TFormView::Lappwebpage,
     .colour = PureBlue,
     .handCursor = true,
     .onClick = &TFormView::LappwebpageClick},
    // Neither default nor cancel: Return and Escape leave the window alone.
    {.name = "Button1",
     .parent = "Panel1",
     .kind = TControlKind::ckButton,
     .place = {280, 248, 75, 25},
     .caption = &TLanguage::close,
     .onClick = &TFormView::Button1Click},
    // Made after Panel1, so it lies over Panel1's last rows.
    {.name = "Panel2",
     .kind = TControlKind::ckPanel,
     .place = {0, -Panel2Height, DesignClientWidth, Panel2Height},
     .fromBottom = true},
    {.name = "lvelmora",
     .parent = "Panel2",
     .kind = TControlKind::ckLabel,
     .place = {8, 4, 0, 0},
     .field = &TFormView::lvelmora,
     .leftToRight = true,
     .bold = true,
     .colour = LinkBlue,
     .handCursor = true,
     .onClick = &TFormView::lvelmoraClick},
    {.name = "Label6", .parent = "Panel2", .kind = TControlKind::ckLabel, .place = {164, 4, 0, 0}, .text = MakerName},
    {.name = "Label5",
     .parent = "Panel2",
     .kind = TControlKind::ckLabel,
     .place = {264, 4, 0, 0},
     .text = MakerHost,
     .leftToRight = true,
     .colour = LinkBlue,
     .handCursor = true,
     .onClick = &TFormView::Label5Click},
}};

// The control that has the focus when the window opens.
inline constexpr std::string_view FirstFocus = "Panel1";

// The entry named name; the table holds every name the windows use.
constexpr const TControl& ControlNamed(std::string_view name) {
    for (const TControl& control : MainFormControls) {
        if (name == control.name) return control;
    }
    throw "no control of that name";
}

inline constexpr TDesignRect Image1Box = ControlNamed("Image1").place;

// Where control stands in its parent in a client area clientHeight high, in design pixels.
constexpr TDesignRect PlaceOf(const TControl& control, int clientHeight) {
    TDesignRect place = control.place;
    if (control.fromBottom) place.top += clientHeight;
    return place;
}

inline std::string CaptionOf(const TControl& control, const TFormView& form) {
    const std::string caption = control.field != nullptr     ? form.*control.field
                                : control.caption != nullptr ? form.Language->*control.caption
                                                             : control.text;
    return control.leftToRight ? LeftToRightRun(caption, *form.Language) : caption;
}

// Whether control stands in a group box, its place counted from the box's client area.
constexpr bool InGroupBox(const TControl& control) {
    return !control.parent.empty() && ControlNamed(control.parent).kind == TControlKind::ckGroupBox;
}

// A link: a label that runs a handler when clicked.
constexpr bool IsLink(const TControl& control) {
    return control.kind == TControlKind::ckLabel && control.onClick != nullptr;
}

}  // namespace velmora
