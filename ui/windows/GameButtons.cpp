// TForma's game-button methods (the class is declared in ui/windows/MainWindow.h): a new game
// through the dialog, aborting a game, ending it.

#include "ui/windows/MainWindow.h"

#include "ui/accessibility/Ogloszenie.h"
#include "ui/controls/FlatButton.h"
#include "ui/controls/ImageControl.h"
#include "ui/controls/Tag.h"
#include "ui/windows/NewGameDialog.h"

#include <QSpinBox>

void TForma::UzgodnijPrzyciski(bool trwa)
{
    // Tag 1: offered while no game runs; tag 2: while one runs; tag 3: while one runs
    // and has a move to take back; tag 0: always.
    for (FlatButton* button : findChildren<FlatButton*>(Qt::FindDirectChildrenOnly)) {
        if (Tag(button) == 3)
            button->setEnabled(trwa && !Gra.Historia.empty());
        else if (Tag(button) > 0)
            button->setEnabled((Tag(button) == 1) != trwa);
    }
}

void TForma::uzgodnijCofanie()
{
    for (FlatButton* button : findChildren<FlatButton*>(Qt::FindDirectChildrenOnly)) {
        if (Tag(button) == 3)
            button->setEnabled(Gra.GraTrwa && !Gra.Historia.empty());
    }
}

void TForma::SbNowaClick()
{
    if (FNowa->exec() != mrOk)
        return;
    UzgodnijPrzyciski(true);
    const QStringList imiona = FNowa->Imiona();
    Rodzaje = FNowa->Rodzaje();
    NowaGra(imiona, int(imiona.size()), FNowa->SpinEdit1->value(), FNowa->SpinEdit2->value());
}

void TForma::SbPrzerwijClick()
{
    Img->setPicture(QImage());
    Finalizuj();
    Updatuj();
    oglos(this, "Gra przerwana");
}

void TForma::SbOdmowClick()
{
    Zakoncz();
}

void TForma::SbCofnijClick()
{
    if (!CofnijRuch())
        return;
    // A computer's reply taken back alone would only be played again: back to the
    // move of a person.
    while (CzyKomputer(Gra.Aktualny) && CofnijRuch()) {
    }
    // Where computers alone were playing, or one moved first, it is to move again.
    TuraKomputera();
}
