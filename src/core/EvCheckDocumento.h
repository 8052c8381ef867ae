#pragma once
// What the CPF and CNPJ validators share: the modulus-11 check of a tax number and the watch
// over an edit that will not let the focus leave it while it holds an invalid number.
#include <QLineEdit>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "platform/ExitHandler.h"

using TNotifyEvent = std::function<void(QObject* sender)>;

class TEvCheckDocumento : public QObject {
public:
    // Digits of the number and the weights of its two check digits: the first check digit
    // weighs the digits before it, the second the digits before it including the first.
    struct Regra {
        int digitos;
        std::vector<int> pesos1;
        std::vector<int> pesos2;
    };

    ~TEvCheckDocumento() override;

    // Pure test of a text: only blanks, "-", ".", "/", "_" and digits; no digit at all is
    // valid; otherwise the right number of digits, not all equal, both check digits right.
    bool IsValid(const QString& texto) const;

    // The edit whose focus loss is validated; none by default, nor once the edit is going.
    QLineEdit* Associate() const { return qobject_cast<QLineEdit*>(associate_.data()); }
    void setAssociate(QLineEdit* edit);

    // IsValid of the held number; False until the number is first set. Setting it ignores the
    // value given and recomputes.
    bool Valid() const { return valid_; }
    void setValid(bool);

    // Called instead of the beep when the associated edit holds an invalid number.
    const TNotifyEvent& OnError() const { return onError_; }
    void setOnError(TNotifyEvent handler) { onError_ = std::move(handler); }

protected:
    TEvCheckDocumento(const Regra& regra, QObject* owner);

    const QString& numero() const { return numero_; }
    void setNumero(const QString& numero);

private:
    // The exit hook put on the associated edit.
    void SaidaAssociado(QObject* sender);

    const Regra& regra_;
    QString numero_;
    bool valid_ = false;
    TNotifyEvent onError_;
    // Held as a widget: an edit losing the focus in its destruction is no edit any more by then.
    QPointer<QWidget> associate_;
    plat::ExitHandler savedExit_;
    QMetaObject::Connection destroyedConnection_;
};
