// lotwise-pdf-pekerja: renders the pages of one PDF for the document compression and for the
// preview, in a process of its own so that a document that hangs the PDF library takes only
// this process with it.
//
//   lotwise-pdf-pekerja [<dpi>]    (the document and the requests on standard input; the pages
//                                   of a pass at 72 dpi when not given)

#include <QCoreApplication>

#include "services/kompres_berkas.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bool ok = true;
    const int dpi = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt(&ok) : 72;
    if (!ok || dpi < 1)
        return 2;
    return lotwise::kompres::layaniPekerjaPdf(dpi);
}
