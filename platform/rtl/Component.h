#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>

class QObject;

namespace rtl {

class TComponent;
using TObject = TComponent;
using TNotifyEvent = std::function<void(TObject* sender)>;

// Delphi's TComponent as a mix-in beside a QObject: every component is a
// QObject (a widget for controls) that also derives from TComponent.
//  - Name is the QObject's objectName.
//  - Owner frees what it owns: non-visual components take their owner as Qt
//    parent; controls take their visual parent, and an owner deletes at its
//    end whatever it still owns.
//  - Components() lists the owned components in creation order.
//
// Base order: QObject (or the QWidget class) first, then TComponent:
//     class TQuery : public QObject, public rtl::TComponent
// moc needs the QObject base first, and it makes ~TComponent run while the
// QObject is still whole: an owner deletes what it still owns (last created
// first) before ~QObject deletes its remaining Qt children. A component
// destroyed first (by Qt's parent/child deletion or by delete) leaves its
// owner's list in its own destructor. ~TComponent never calls AsQObject();
// it uses the QObject recorded by RegisterWithOwner().
class TComponent
{
public:
    explicit TComponent(TComponent* owner = nullptr);
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    // The QObject this component is; implemented by each concrete class.
    virtual QObject* AsQObject() = 0;
    const QObject* AsQObject() const { return const_cast<TComponent*>(this)->AsQObject(); }
    // The Delphi class name: "TQuery", "TEdit", "TF_DigitacaoPedido"...
    virtual QString ClassName() const = 0;

    QString Name() const;
    void SetName(const QString& name);
    TComponent* Owner() const { return owner_; }
    QList<TComponent*> Components() const;
    int ComponentCount() const { return int(Components().size()); }
    // A component owned by this one, by name, case-insensitive as Delphi; nullptr when none.
    TComponent* FindComponent(const QString& name) const;
    int Tag = 0;

    // Call once from the concrete class's constructor, after the QObject exists
    // (also when there is no owner: it records the QObject for the destructor).
    void RegisterWithOwner();

private:
    void RemoveOwned(TComponent* component);

    QObject* self_ = nullptr;
    TComponent* owner_ = nullptr;
    QList<TComponent*> owned_;
    QList<QPointer<QObject>> ownedObjects_;
    bool destroying_ = false;
};

// A component created with its owner and named in one call, as a window's
// constructor makes each of its parts:
//     B_Novo = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("B_Novo"));
// Further arguments go to the component's constructor after the owner.
template <class T, class... Args> T* Novo(TComponent* owner, const QString& name, Args&&... args)
{
    T* component = new T(owner, std::forward<Args>(args)...);
    component->SetName(name);
    return component;
}

} // namespace rtl
