/*
 * Holds the bands of a banded view and tells the view when they change. A band's setters go
 * through Changed() to the view's BandChanged(), while the list calls it directly after adding or
 * removing. A band stores no index of its own: it looks itself up in the view's list, so the
 * answer follows its current place.
 */
#include "vcl/CxGridBand.h"

#include "vcl/CxGridBandedTableView.h"

namespace vcl {

TcxGridBand::TcxGridBand(TcxGridBandedTableView* view)
    : view_(view)
{ }

int TcxGridBand::Index() const
{
    return view_ ? view_->Bands()->IndexOf(this) : -1;
}

void TcxGridBand::SetCaption(const QString& caption)
{
    caption_ = caption;
    Changed();
}

void TcxGridBand::SetVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    Changed();
}

void TcxGridBand::SetWidth(int width)
{
    width_ = std::max(width, 0);
    Changed();
}

void TcxGridBand::SetFixedKind(TcxGridBandFixedKind kind)
{
    fixedKind_ = kind;
    Changed();
}

void TcxGridBand::Changed()
{
    if (view_)
        view_->BandChanged();
}

TcxGridBands::TcxGridBands(TcxGridBandedTableView* view)
    : view_(view)
{ }

TcxGridBands::~TcxGridBands() = default;

TcxGridBand* TcxGridBands::Items(int index) const
{
    return index >= 0 && index < bands_.size() ? bands_.at(index).get() : nullptr;
}

TcxGridBand* TcxGridBands::Add()
{
    // The list owns the band. The returned pointer survives changes to other bands, since shared
    // pointers are stored, but not this band's Delete or a Clear.
    bands_.append(std::make_shared<TcxGridBand>(view_));
    view_->BandChanged();
    return bands_.last().get();
}

void TcxGridBands::Delete(int index)
{
    if (index < 0 || index >= bands_.size())
        return;
    bands_.removeAt(index);
    view_->BandChanged();
}

void TcxGridBands::Clear()
{
    bands_.clear();
    view_->BandChanged();
}

int TcxGridBands::IndexOf(const TcxGridBand* band) const
{
    for (int i = 0; i < bands_.size(); ++i) {
        if (bands_.at(i).get() == band)
            return i;
    }
    return -1;
}

} // namespace vcl
