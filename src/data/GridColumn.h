#pragma once
#include <QObject>

class QTableView;

// A column of a grid as a component of its window: its name is the column's name, and its
// width and visibility are properties that the window's settings store keeps.
class GridColumn : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)
    Q_PROPERTY(int Width READ width WRITE setWidth)
public:
    GridColumn(QTableView *view, int column, const QString &name);

    int column() const { return m_column; }
    bool isVisible() const;
    void setVisible(bool visible);
    int width() const; // kept also while the column is hidden
    void setWidth(int width);

private:
    QTableView *m_view;
    int m_column;
    int m_width;
};
