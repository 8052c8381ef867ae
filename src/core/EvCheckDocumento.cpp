/*
 * Holds the modulus-11 check shared by the tax-number validators and the exit hook that keeps the
 * focus on an associated edit while its text fails the check. setAssociate swaps the edit's exit
 * handler for SaidaAssociado and restores the saved handler when the association changes.
 */
#include "core/EvCheckDocumento.h"

#include <QLineEdit>

TEvCheckDocumento::TEvCheckDocumento(const Regra& regra, QObject* owner)
    : QObject(owner), regra_(regra) {}

TEvCheckDocumento::~TEvCheckDocumento() {
    // The edit must not keep a hook into a component that is gone.
    setAssociate(nullptr);
}

bool TEvCheckDocumento::IsValid(const QString& texto) const {
    static const QString permitidos = QStringLiteral(" -./_0123456789");
    std::vector<int> d;
    for (QChar c : texto) {
        if (!permitidos.contains(c)) return false;
        if (c.isDigit()) d.push_back(c.unicode() - '0');
    }
    if (d.empty()) return true;
    if (int(d.size()) != regra_.digitos) return false;
    bool iguais = true;
    // All-equal numbers pass the arithmetic (111.111.111-11 does under the CPF rule), so they are
    // rejected here.
    for (int x : d) iguais = iguais && x == d[0];
    if (iguais) return false;

    auto digito = [&d](const std::vector<int>& pesos) {
        int soma = 0;
        for (size_t i = 0; i < pesos.size(); ++i) soma += pesos[i] * d[i];
        // A remainder of 10 becomes 0. Under the CPF rule, 123.456.789-09 gives 285 % 11 = 10,
        // which becomes 0, then 240 % 11 = 9; both match their check digits.
        return soma % 11 % 10;
    };
    return digito(regra_.pesos1) == d[regra_.digitos - 2] &&
           digito(regra_.pesos2) == d[regra_.digitos - 1];
}

void TEvCheckDocumento::setNumero(const QString& numero) {
    if (numero == numero_) return;
    numero_ = numero;
    valid_ = IsValid(numero_);
}

void TEvCheckDocumento::setValid(bool) {
    valid_ = IsValid(numero_);
}

void TEvCheckDocumento::setAssociate(QLineEdit* edit) {
    if (edit == associate_) return;
    // The old edit gets its saved handler back and loses its destroyed connection, so its later
    // destruction cannot clear the new association.
    if (associate_) {
        QObject::disconnect(destroyedConnection_);
        plat::setExitHandler(associate_, savedExit_);
    }
    savedExit_ = nullptr;
    associate_ = edit;
    if (!edit) return;
    savedExit_ = plat::exitHandler(edit);
    plat::setExitHandler(edit, [this](QObject* sender) { SaidaAssociado(sender); });
    // The edit going away clears the reference; its handler is not given back.
    destroyedConnection_ = connect(edit, &QObject::destroyed, this, [this] {
        associate_ = nullptr;
        savedExit_ = nullptr;
    });
}

void TEvCheckDocumento::SaidaAssociado(QObject* sender) {
    // The edit going away with the focus is no exit.
    QLineEdit* edit = Associate();
    if (!edit) return;
    if (IsValid(edit->text())) {
        if (savedExit_) savedExit_(sender);
        return;
    }
    if (onError_)
        onError_(sender);
    else
        plat::beep();
    // Selecting all and refocusing puts the user back on the invalid number.
    edit->selectAll();
    edit->setFocus();
}
