#pragma once
// The text interface of a painted control whose words are its accessible description
// (the score panel, the result screen): a screen reader reads it as text, line by
// line or word by word. Read only, with no caret and no selection.

#include <QAccessibleInterface>
#include <QWidget>

class TTekstOpisu : public QAccessibleTextInterface {
public:
    explicit TTekstOpisu(const QWidget* kontrolka) : kontrolka_(kontrolka) {}

    void selection(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}

    QString text(int startOffset, int endOffset) const override
    {
        return tekst().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(tekst().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QString tekst() const { return kontrolka_->accessibleDescription(); }

    const QWidget* kontrolka_;
};
