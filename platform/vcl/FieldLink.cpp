/*
 * Routes the data link's events to the control's hooks. The constructor installs handlers that
 * look into hooks_ at each call, so SetHooks may come later and a hook left empty is skipped.
 */
#include "vcl/FieldLink.h"

namespace vcl {

TFieldLink::TFieldLink()
{
    OnDataChange = [this] {
        if (hooks_.Show)
            hooks_.Show();
    };
    OnUpdateData = [this] {
        if (hooks_.Write)
            hooks_.Write();
    };
    OnEditingChange = [this] {
        if (hooks_.Editing)
            hooks_.Editing();
    };
    OnActiveChange = [this] {
        if (hooks_.Active)
            hooks_.Active();
        else if (hooks_.Editing)
            hooks_.Editing();
    };
}

// hooks_ is destroyed before the base class part, so the events are emptied first.
TFieldLink::~TFieldLink()
{
    // Closing the link must not call into its control.
    OnDataChange = nullptr;
    OnUpdateData = nullptr;
    OnEditingChange = nullptr;
    OnActiveChange = nullptr;
}

void TFieldLink::Bind(data::TDataSource* source)
{
    SetDataSource(source);
    Refresh();
}

void TFieldLink::BindField(const QString& name)
{
    SetFieldName(name);
    Refresh();
}

// The field's value is unchanged, so only the editing hook runs.
void TFieldLink::BindReadOnly(bool readOnly)
{
    SetReadOnly(readOnly);
    if (hooks_.Editing)
        hooks_.Editing();
}

void TFieldLink::Refresh()
{
    if (hooks_.Editing)
        hooks_.Editing();
    if (hooks_.Show)
        hooks_.Show();
}

} // namespace vcl
