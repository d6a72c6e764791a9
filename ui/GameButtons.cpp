// The game buttons: a new game through the dialog, aborting a game, ending it.

#include "ui/Unit1.h"

#include "ui/FlatButton.h"
#include "ui/ImageControl.h"
#include "ui/Tag.h"
#include "ui/Unit2.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

void TForma::UzgodnijPrzyciski(bool trwa)
{
    // Tag 1: offered while no game runs; tag 2: while one runs; tag 0: always.
    for (FlatButton* button : findChildren<FlatButton*>(Qt::FindDirectChildrenOnly)) {
        if (Tag(button) > 0)
            button->setEnabled((Tag(button) == 1) != trwa);
    }
}

void TForma::SbNowaClick()
{
    if (FNowa->exec() != mrOk)
        return;
    UzgodnijPrzyciski(true);
    const int w = FNowa->SpinEdit1->value();
    const int h = FNowa->SpinEdit2->value();

    // Players are packed without gaps: with only the fourth box ticked, the fourth
    // name belongs to player 3.
    QStringList imiona(4);
    int n = 2;
    imiona[0] = FNowa->Edit1->text();
    imiona[1] = FNowa->Edit2->text();
    if (FNowa->CheckBox3->isChecked()) {
        n = 3;
        imiona[2] = FNowa->Edit3->text();
    }
    if (FNowa->CheckBox4->isChecked()) {
        ++n;
        imiona[n - 1] = FNowa->Edit4->text();
    }
    NowaGra(imiona, n, w, h);
}

void TForma::SbPrzerwijClick()
{
    Img->setPicture(QImage());
    Finalizuj();
    Updatuj();
}

void TForma::SbOdmowClick()
{
    Zakoncz();
}
