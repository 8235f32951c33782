#pragma once
#include <QPointer>
#include <QWidget>

class QAbstractItemModel;
class QTableView;

// The footer row of a grid (counts, sums): the model's TableRole::Footer texts, each under
// its column and following the view's column widths, order and scrolling. Pages place it
// right under the view; the view's model must be set first.
class GridFooter : public QWidget {
    Q_OBJECT
public:
    explicit GridFooter(QTableView *view, QWidget *parent = nullptr);
    QString text(int column) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void watchModel();
    QPointer<QTableView> m_view;
    QPointer<QAbstractItemModel> m_model;
};
