#include "platform/ui/panesizes.h"

#include <QEvent>
#include <QSplitter>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

namespace vintora::ui::PaneSizes {

namespace {

// Below this a grid shows not even its title row.
constexpr int kLeastPane = 24;

QList<int> minimums(const QSplitter* s)
{
    QList<int> least;
    for (int i = 0; i < s->count(); ++i) {
        const QWidget* w = s->widget(i);
        const QSize hint = w->minimumSizeHint().expandedTo(w->minimumSize());
        least << std::max(kLeastPane, s->orientation() == Qt::Vertical ? hint.height() : hint.width());
    }
    return least;
}

// The wishes scaled down to fit the splitter, the other panes sharing the rest in their
// proportions, none below its minimum.
QList<int> fit(const QList<int>& current, const QList<int>& wanted, const QList<int>& least, int extent)
{
    const int n = int(current.size());
    QList<int> out(n, 0);
    if (n == 0)
        return out;
    auto wish = [&](int i) { return i < wanted.size() && wanted[i] >= 0; };
    int leastOthers = 0, wishes = 0;
    for (int i = 0; i < n; ++i) {
        if (wish(i))
            wishes += std::max(wanted[i], least.value(i));
        else
            leastOthers += least.value(i);
    }
    // The wishes give way when they leave the other panes less than their minimums.
    const int room = std::max(0, extent - leastOthers);
    const double scale = wishes > room && wishes > 0 ? double(room) / wishes : 1.0;
    int used = 0;
    for (int i = 0; i < n; ++i) {
        if (wish(i)) {
            out[i] = std::max(least.value(i), int(std::max(wanted[i], least.value(i)) * scale));
            used += out[i];
        }
    }
    int rest = std::max(0, extent - used);
    int othersNow = 0, others = 0;
    for (int i = 0; i < n; ++i) {
        if (!wish(i)) {
            othersNow += std::max(0, current[i]);
            ++others;
        }
    }
    int given = 0, lastOther = -1;
    for (int i = 0; i < n; ++i) {
        if (wish(i))
            continue;
        const int share = othersNow > 0 ? int(double(rest) * std::max(0, current[i]) / othersNow) : rest / others;
        out[i] = std::max(least.value(i), share);
        given += out[i];
        lastOther = i;
    }
    // Rounding's leftovers go to the last free pane.
    if (lastOther >= 0 && given < rest)
        out[lastOther] += rest - given;
    return out;
}

int extentOf(const QSplitter* s)
{
    const QList<int> sizes = s->sizes();
    return std::accumulate(sizes.begin(), sizes.end(), 0);
}

void apply(QSplitter* s, const QList<int>& wanted)
{
    s->setSizes(fit(s->sizes(), wanted, minimums(s), extentOf(s)));
}

void neighbourGives(QSplitter* splitter, int index, int size)
{
    const int n = splitter->count();
    QList<int> sizes = splitter->sizes();
    const QList<int> least = minimums(splitter);
    const int other = index + 1 < n ? index + 1 : index - 1;
    if (other < 0)
        return;
    const int pair = sizes[index] + sizes[other];
    const int mine = std::clamp(size, std::min(least[index], pair), std::max(std::min(least[index], pair), pair - least[other]));
    sizes[other] = pair - mine;
    sizes[index] = mine;
    splitter->setSizes(sizes);
}

// Waits for the splitter's first real size, then applies the wishes in the order they came.
class Deferred : public QObject {
public:
    using Step = std::function<void(QSplitter*)>;
    Deferred(QSplitter* s, Step step) : QObject(s), m_splitter(s), m_steps{std::move(step)}
    {
        setObjectName(name());
        s->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees the resize before the splitter shares it out; the wishes follow that.
        // A splitter shown again at its old size has no resize, only the show.
        const bool sized = event->type() == QEvent::Resize || event->type() == QEvent::Show;
        if (watched == m_splitter && sized && !m_splitter->size().isEmpty()) {
            m_splitter->removeEventFilter(this);
            setObjectName(QString()); // wishes that come from now on are new ones
            QTimer::singleShot(0, this, [this] {
                if (extentOf(m_splitter) > 0)
                    for (const Step& step : m_steps)
                        step(m_splitter);
                deleteLater();
            });
        }
        return false;
    }

    static QString name() { return QStringLiteral("paneSizesDeferred"); }
    void add(Step step) { m_steps.push_back(std::move(step)); }

private:
    QSplitter* m_splitter;
    std::vector<Step> m_steps;
};

Deferred* pending(QSplitter* splitter)
{
    return static_cast<Deferred*>(splitter->findChild<QObject*>(Deferred::name(), Qt::FindDirectChildrenOnly));
}

// Runs the step now when the splitter is laid out, else once it is.
void whenLaidOut(QSplitter* splitter, Deferred::Step step)
{
    if (Deferred* d = pending(splitter))
        d->add(std::move(step));
    else if (extentOf(splitter) > 0 && splitter->isVisible())
        step(splitter);
    else
        new Deferred(splitter, std::move(step));
}

} // namespace

QVariant save(const QSplitter* splitter)
{
    QVariantList v;
    for (int size : splitter->sizes())
        v << size;
    return v;
}

void restore(QSplitter* splitter, const QList<int>& wanted)
{
    whenLaidOut(splitter, [wanted](QSplitter* s) { apply(s, wanted); });
}

void restore(QSplitter* splitter, const QVariant& stored)
{
    QList<int> wanted;
    for (const QVariant& v : stored.toList())
        wanted << v.toInt();
    if (wanted.size() == splitter->count())
        restore(splitter, wanted);
}

void setPane(QSplitter* splitter, int index, int size)
{
    const int n = splitter->count();
    if (index < 0 || index >= n)
        return;
    // What the pane gains or gives comes from its neighbour, so the other panes keep the sizes
    // the collector gave them.
    whenLaidOut(splitter, [index, size](QSplitter* s) { neighbourGives(s, index, size); });
}

} // namespace vintora::ui::PaneSizes
