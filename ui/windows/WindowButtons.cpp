// TForma's window-button methods (the class is declared in ui/windows/MainWindow.h): the window
// buttons and the web link.

#include "ui/windows/MainWindow.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QUrl>

void TForma::SpeedButton1Click()
{
    showMinimized();
}

void TForma::SpeedButton2Click()
{
    close();
}

void TForma::closeEvent(QCloseEvent* event)
{
    // The worker is stopped and joined here, so the program ends at once even while
    // the computer thinks.
    ZmienionaGra();
    QWidget::closeEvent(event);
}

void TForma::ImURLClick()
{
    // The address is a build setting; only a web address is handed to the system.
    const QUrl url(QStringLiteral(DORVEL_MAKER_URL));
    if (url.isValid() && (url.scheme() == "http" || url.scheme() == "https"))
        QDesktopServices::openUrl(url);
}
