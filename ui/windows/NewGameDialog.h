#pragma once
// The new-game dialog: the size of the board and the names of two to four players,
// each a person or the computer. It holds no game: its controls are its data, which
// the main window reads after the dialog closes with mrOk, the names packed by
// Imiona() and who plays them by Rodzaje(). It is created once and only
// ever hidden, so whatever was chosen or typed in it, even before "Anuluj", is still
// there the next time it opens.

#include "ui/windows/PlayerKind.h"

#include <QDialog>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <array>
#include <optional>
#include <vector>

class FlatButton;
class ImageControl;
class TCoolForm;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The results the dialog closes with: "Rozpocznij" gives mrOk, "Anuluj" mrNo. Every
// other way of closing it (Escape, the window system) gives a result that is not mrOk.
constexpr int mrOk = 1;
constexpr int mrNo = 7;

// TFNowa, Polish for "the new form": the new-game dialog.
class TFNowa : public QDialog {
    Q_OBJECT

public:
    explicit TFNowa(QWidget* parent = nullptr);

    // --- Handlers ---
    // Both buttons: mrOk for sOK, mrNo for anything else.
    void sOKClick(QObject* Sender);
    // Both check boxes, whenever one is ticked or cleared: the box's Tag names the edit
    // it takes into the game or leaves out.
    void CheckBox3Click(QCheckBox* Sender);
    // The four choices of who plays: each click steps the sender's player to the next
    // kind, człowiek, then the computer łatwy, średni and trudny, then człowiek again.
    void sRodzajClick(FlatButton* Sender);
    // All four edits, whenever a text changes.
    void Edit1Change(QObject* Sender);
    // sOK is enabled exactly while the names allow a game: Edit1 and Edit2 hold a name,
    // and Edit3 and Edit4 each hold one or are left out.
    void Butt();

    // Shows the dialog modally until "Rozpocznij", "Anuluj", Escape or the window
    // system closes it; showing it anew while it is open does not end it.
    int exec() override;

    // Takes the open dialog off the screen and shows it again, where the window system
    // puts a new window: over every other window, and focused. The focused control keeps
    // its text, caret and selection.
    void showAgain();

    // --- What the caller reads after mrOk ---
    // The players' names, two to four, packed without gaps in the order of the edits:
    // with only the fourth box ticked, the fourth name belongs to player 3.
    QStringList Imiona() const;
    // Who plays each of those players, in the same order: a person or the computer.
    std::vector<TRodzaj> Rodzaje() const;

    // --- Controls, in creation order: a later one lies above an earlier one ---
    ImageControl* Image1;  // the dialog's background picture
    TCoolForm* CoolForm1;  // the outline and the drag surface
    QLabel* Label1;        // "Rozmiar planszy:"
    QLabel* Label2;        // "na"
    QLabel* Label3;        // "kratek"
    QLabel* Label4;        // "Imiona graczy:"
    FlatButton* sOK;       // "Rozpocznij"
    FlatButton* sNo;       // "Anuluj"
    FlatButton* sRodzaj1;  // who plays players 1 to 4, right of their names, Tag 1..4
    FlatButton* sRodzaj2;
    FlatButton* sRodzaj3;  // enabled with CheckBox3, as Edit3 is
    FlatButton* sRodzaj4;  // enabled with CheckBox4
    QSpinBox* SpinEdit1;   // points across, 3..15
    QSpinBox* SpinEdit2;   // points down, 3..15
    QLineEdit* Edit1;      // the names of players 1 to 4, Tag 1..4
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QCheckBox* CheckBox3;  // takes player 3 in (Tag 3: it governs Edit3)
    QCheckBox* CheckBox4;  // takes player 4 in (Tag 4: it governs Edit4)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Shows player `gracz`'s (1..4) kind on its button.
    void pokazRodzaj(int gracz);

    // Who plays players 1 to 4 (element k - 1), as their buttons show.
    std::array<TRodzaj, 4> rodzaje_{};
    // Where the dialog was when it last closed; empty until it has been shown once.
    std::optional<QPoint> lastPos_;
    // Set while the dialog is hidden only to be shown again.
    bool showingAgain_ = false;
    // On Wayland: how long the compositor has to honour the dialog's request for
    // activation before the dialog is shown again instead.
    QTimer activationWait_;
};
