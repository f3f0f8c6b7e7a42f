/*
 * Lays out and draws a row of text pieces, some bold, in one grid cell. layoutTextPieces computes
 * each piece's x and cut text from font metrics alone; paintTextPieces draws that result clipped
 * to the cell, and TextPieceDelegate draws the pieces over the style's own item background.
 */
#include "browse/windows/textpieces.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

namespace vintora::browse {

QList<PlacedPiece> layoutTextPieces(const QList<TextPiece>& pieces, int cellWidth, const QFontMetrics& normal,
                                    const QFontMetrics& bold)
{
    static const QString ellipsis = QStringLiteral("…");
    QList<PlacedPiece> out;
    int x = 2;
    for (const TextPiece& p : pieces) {
        if (p.text.trimmed().isEmpty())
            continue;
        const QFontMetrics& fm = p.bold ? bold : normal;
        const int space = cellWidth - x;
        // A piece that is skipped does not stop the loop: a later piece in the other font may
        // still fit.
        if (fm.horizontalAdvance(ellipsis) + 1 > space)
            continue;
        QString text = p.text;
        // Ends at "…" alone at the latest, which fits.
        while (fm.horizontalAdvance(text) + 1 > space)
            text = text.left(text.size() - 2) + ellipsis;
        out << PlacedPiece{text, x, p.bold};
        // The next piece starts 1 pixel after this one.
        x += fm.horizontalAdvance(text) + 1;
    }
    return out;
}

void paintTextPieces(QPainter* painter, const QRect& cell, const QList<TextPiece>& pieces, const QFont& font)
{
    QFont boldFont = font;
    boldFont.setBold(true);
    const QFontMetrics normal(font), bold(boldFont);
    painter->save();
    painter->setClipRect(cell);
    for (const PlacedPiece& p : layoutTextPieces(pieces, cell.width(), normal, bold)) {
        painter->setFont(p.bold ? boldFont : font);
        const QFontMetrics& fm = p.bold ? bold : normal;
        // The text's top at y = 1, centred as the grid centres its own text in taller rows.
        const int top = cell.top() + std::max(1, (cell.height() - fm.height()) / 2);
        painter->drawText(QPoint(cell.left() + p.x, top + fm.ascent()), p.text);
    }
    painter->restore();
}

TextPieceDelegate::TextPieceDelegate(Pieces pieces, QObject* parent)
    : QStyledItemDelegate(parent), m_pieces(std::move(pieces))
{
}

void TextPieceDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // With no callback or no pieces for the row the grid paints normally.
    const QList<TextPiece> pieces = m_pieces ? m_pieces(index.row()) : QList<TextPiece>{};
    if (pieces.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The text is cleared so the style draws background, selection and focus but not the item's
    // own text.
    opt.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    painter->save();
    const bool selected = opt.state & QStyle::State_Selected;
    // Selected rows use the highlighted text colour, taken from the active or inactive group as
    // the view is.
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive,
                                      selected ? QPalette::HighlightedText : QPalette::Text));
    paintTextPieces(painter, opt.rect, pieces, opt.font);
    painter->restore();
}

QList<TextPiece> namePieces(const QVariant& first, const QVariant& last, const QVariant& addOn)
{
    // "Ann", "Lee", "" give "Ann " plain, "Lee " bold and an empty piece that the layout skips as
    // blank.
    return {{first.toString() + QLatin1Char(' '), false}, {last.toString() + QLatin1Char(' '), true}, {addOn.toString(), false}};
}

} // namespace vintora::browse
