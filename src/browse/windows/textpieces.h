#pragma once
#include <QFont>
#include <QList>
#include <QString>
#include <QStyledItemDelegate>
#include <functional>

class QFontMetrics;
class QPainter;

namespace vintora::browse {

// A cell drawn as a row of text pieces, some in bold: a name with its surname bold, an album
// with its year and title.
struct TextPiece {
    QString text;
    bool bold = false;
};

struct PlacedPiece {
    QString text; // as drawn, cut with "…" where the cell is too narrow
    int x = 0;    // from the cell's left edge
    bool bold = false;
};

// Where each piece goes in a cell cellWidth wide: from x = 2; a piece that is blank is skipped;
// one for which even "…" does not fit is skipped; a piece too wide loses two characters at a
// time, "…" put after what is left, until it fits; each drawn piece moves x on by its width + 1.
QList<PlacedPiece> layoutTextPieces(const QList<TextPiece>& pieces, int cellWidth, const QFontMetrics& normal,
                                    const QFontMetrics& bold);

// Draws the pieces into a cell (at y = 1 from its top) in the painter's pen.
void paintTextPieces(QPainter* painter, const QRect& cell, const QList<TextPiece>& pieces, const QFont& font);

// The delegate of an owner-drawn column: the grid paints the background and the selection, the
// pieces of the row are drawn over it. No pieces for a row: the grid's own text.
class TextPieceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Pieces = std::function<QList<TextPiece>(int row)>;
    TextPieceDelegate(Pieces pieces, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Pieces m_pieces;
};

// The three pieces of a performer's name: first name and a blank, surname and a blank in bold,
// the addition.
QList<TextPiece> namePieces(const QVariant& first, const QVariant& last, const QVariant& addOn);

} // namespace vintora::browse
