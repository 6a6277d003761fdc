#pragma once
// TEnterTabC: with EnterAsTab on, Enter anywhere on its form moves the focus
// to the next control in tab order, as Tab does; on a focused button, check
// box or radio button it clicks that control instead while AllowDefault is
// on. Other keys are left alone. It watches the form's keys through an event
// filter, installed only while EnterAsTab is on.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace mesalto::controles {

class TEnterTabC : public QObject {
    Q_OBJECT
public:
    // The owner must be a form (a top-level window): std::invalid_argument
    // otherwise.
    explicit TEnterTabC(QWidget* dono);
    ~TEnterTabC() override;

    bool EnterAsTab() const { return FEnterAsTab; }
    void SetEnterAsTab(bool v);
    bool AllowDefault = true;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void ProximoControle(QWidget* atual);
    QPointer<QWidget> FForm;
    bool FEnterAsTab = false;
};

} // namespace mesalto::controles
