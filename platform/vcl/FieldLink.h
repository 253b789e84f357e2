#pragma once

#include "data/DataLink.h"

#include <functional>
#include <utility>

namespace vcl {

// The field link of a data-aware control: the control names how it shows
// the field, how it writes it and what it does when editing starts or stops,
// and the link calls these when the dataset moves, and never once the link
// goes (so never into a control that is being destroyed). Binding to another
// source, field or read-only state runs the editing hook, then shows.
class TFieldLink : public data::TFieldDataLink
{
public:
    struct Hooks
    {
        std::function<void()> Show; // the record or the field changed
        std::function<void()> Write; // the control's change goes into the field
        std::function<void()> Editing; // the dataset entered or left edit
        std::function<void()> Active; // the dataset opened or closed; Editing when not given
    };

    TFieldLink();
    ~TFieldLink() override;

    // Called once from the control's constructor.
    void SetHooks(std::function<void()> show, std::function<void()> write = {},
        std::function<void()> editing = {}, std::function<void()> active = {})
    {
        hooks_ = {std::move(show), std::move(write), std::move(editing), std::move(active)};
    }

    void Bind(data::TDataSource* source);
    void BindField(const QString& name);
    void BindReadOnly(bool readOnly);

private:
    void Refresh();

    Hooks hooks_;
};

} // namespace vcl
