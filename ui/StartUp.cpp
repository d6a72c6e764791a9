#include "ui/StartUp.h"

#include "ui/FirstFrame.h"

StartUp::StartUp()
{
    Forma.show();
    // Nothing of the dialog shows in the first frame, and building it (the first use of
    // its kinds of controls, its face and its background) would hold that frame back.
    afterFirstFrame(Forma, [this] {
        FNowa.emplace(&Forma);
        Forma.FNowa = &*FNowa;
    });
}
