#pragma once
// A status-bar marquee: one line of text that scrolls from right to left, one step per
// interval, and starts again from the right when it has left the panel.
#include <QTimer>
#include <QWidget>

class TLetreiro : public QWidget {
    Q_OBJECT
public:
    TLetreiro(const QString& texto, int intervaloMs, QWidget* parent = nullptr);

    const QString& texto() const { return texto_; }
    int intervalo() const { return timer_.interval(); }
    // The text's left edge, in pixels from the panel's left edge.
    int posicao() const { return posicao_; }
    // One step to the left.
    void passo();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString texto_;
    QTimer timer_;
    int posicao_ = 0;
};
