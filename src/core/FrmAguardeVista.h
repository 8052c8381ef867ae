#pragma once
// The wait window: a borderless box with a picture, the title "Aguarde...", a message line
// and an optional progress bar, shown while the main window does something slow. It holds
// the busy cursor while it is visible; the caller creates, shows and frees it.
#include <QWidget>

class QLabel;
class QProgressBar;

class TfrmAguardeVista : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAguardeVista(QWidget* parent = nullptr);
    ~TfrmAguardeVista() override;

    QLabel* Img;
    QLabel* lblCaption;
    QLabel* Lmens1;
    QLabel* Image1;
    QProgressBar* Progress;

    // Whether this window currently holds the busy cursor.
    bool seguraCursor() const { return cursorAtivo_; }

protected:
    void showEvent(QShowEvent* event) override;    // FormShow
    void hideEvent(QHideEvent* event) override;    // FormHide
    void closeEvent(QCloseEvent* event) override;  // FormClose

private:
    void restauraCursor();
    bool cursorAtivo_ = false;
};

// The one wait window; cleared when it is destroyed.
extern TfrmAguardeVista* frmAguardeVista;
