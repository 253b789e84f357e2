/*
 * Translates a message-box button into its modal result with a plain switch.
 */
#include "vcl/Types.h"

namespace vcl {

TModalResult ModalResultOf(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    case mbAll:
        return mrAll;
    case mbNoToAll:
        return mrNoToAll;
    case mbYesToAll:
        return mrYesToAll;
    case mbHelp:
        // Help has no answer of its own, so it yields the same 0 as a value outside the enum.
        return mrNone;
    case mbClose:
        return mrClose;
    }
    return mrNone;
}

} // namespace vcl
