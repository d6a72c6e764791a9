#include "ui/controls/OwnLook.h"

#include <QStyle>
#include <QWidget>

namespace {

struct RoleColours {
    QPalette::ColorRole role;
    QRgb normal;    // active and inactive alike
    QRgb disabled;
};

// Qt's own palette where no desktop sets one (Qt 6's light Fusion palette).
constexpr RoleColours Colours[] = {
    {QPalette::WindowText, 0xff000000, 0xffbebebe},
    {QPalette::Button, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
    {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe},
    {QPalette::BrightText, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe},
    {QPalette::Base, 0xffffffff, 0xffefefef},
    {QPalette::Window, 0xffefefef, 0xffefefef},
    {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
    {QPalette::Highlight, 0xff308cc6, 0xff919191},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
    {QPalette::NoRole, 0xff000000, 0xff000000},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000},
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // Qt's accent is its highlight where nothing sets one.
    {QPalette::Accent, 0xff308cc6, 0xff919191},
#endif
};

} // namespace

QPalette ownPalette()
{
    QPalette palette;
    for (const RoleColours& colours : Colours) {
        const QColor normal = QColor::fromRgba(colours.normal);
        palette.setColor(QPalette::Active, colours.role, normal);
        palette.setColor(QPalette::Inactive, colours.role, normal);
        palette.setColor(QPalette::Disabled, colours.role, QColor::fromRgba(colours.disabled));
    }
    return palette;
}

void giveOwnLook(QWidget* window, QStyle* style, const QFont& font)
{
    // Explicit on every widget, not inherited from the window: a platform theme's
    // palette or font for a class of widget (QLineEdit, QLabel...) would win over an
    // inherited one, and a style never passes to children.
    const QPalette palette = ownPalette();
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        if (!widget->testAttribute(Qt::WA_SetStyle))
            widget->setStyle(style);
        widget->setPalette(widget->testAttribute(Qt::WA_SetPalette)
                               ? widget->palette().resolve(palette) : palette);
        if (!widget->testAttribute(Qt::WA_SetFont))
            widget->setFont(font);
    }
}
