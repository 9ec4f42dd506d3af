/*
 * Leaves the painting of a group box to its style except for the frame under Fusion, which is
 * drawn first from a stretched picture and then struck from the style's parts, so that it is not
 * drawn twice.
 */
#include "toolkit/qt/group_box.h"

#include <QPixmap>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <qdrawutil.h>

#include <algorithm>

#include "toolkit/qt/qt_picture_file.h"

namespace velmora {
namespace {

// What the Fusion style draws the frame from, and how: the picture's 6-pixel border stretched
// around the frame, which starts below the caption.
const QString FusionFramePicture = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
constexpr QMargins FusionFrameBorder(6, 6, 6, 6);
constexpr int FusionCaptionGap = 3;

void DrawFusionFrame(QStylePainter& painter, const QStyleOptionGroupBox& option, const QWidget* widget) {
    // Read at the first paint, as a QPixmap needs the application running, and shared by every
    // later one.
    static const QPixmap picture = QPixmap::fromImage(ReadPngPicture(FusionFramePicture));
    const QStyle* style = widget->style();
    // The caption row is as high as the taller of the check indicator and the text: at 13 and 16
    // pixels, the frame's top moves down by 16 + 3 = 19.
    const int top = std::max(style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, widget),
                             option.fontMetrics.height()) +
                    FusionCaptionGap;
    const QRect frame = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, widget);
    qDrawBorderPixmap(&painter, frame.adjusted(0, top, 0, 0), FusionFrameBorder, picture);
}

}  // namespace

void TGroupBox::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    if (style()->name().compare("fusion", Qt::CaseInsensitive) == 0 &&
        (option.subControls & QStyle::SC_GroupBoxFrame)) {
        DrawFusionFrame(painter, option, this);
        option.subControls &= ~QStyle::SC_GroupBoxFrame;
    }
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

}  // namespace velmora
