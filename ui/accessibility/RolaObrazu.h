#pragma once
// What an image control is to assistive technology. All of them are of one class, so
// each window says of the ones it makes what they are, as soon as it makes them: Qt
// keeps an interface once made, and giving a control its accessible name may make
// one. A control it says nothing of is a picture with nothing to read or use (a
// window's background) and is left out of its window's children.

class QWidget;

enum class TRolaObrazu { Tlo, Plansza, Panel, Link };

void nadajRole(QWidget* obraz, TRolaObrazu rola);
TRolaObrazu rolaObrazu(const QWidget* obraz);
