#include "export/pagefilewriter.h"

#include "export/pagefile.h"

namespace vintora::export_ {

void PageFileWriter::put(const QString& path, const QByteArray& bytes)
{
    const size_t number = m_handedOver++;
    if (m_failure)
        return;
    switch (writePageFile(path, bytes)) {
    case PageWrite::Written:
        ++m_written;
        break;
    case PageWrite::Unchanged:
        ++m_unchanged;
        break;
    case PageWrite::Failed:
        m_failure = Failure{number, path};
        break;
    }
}

} // namespace vintora::export_
