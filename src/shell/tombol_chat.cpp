#include "shell/tombol_chat.h"

#include <QLayout>

#include "services/chat.h"
#include "shell/shell.h"
#include "shell/shell_nav.h"

namespace lotwise {

TombolChat::TombolChat(bool ponsel, QWidget *parent)
    : IkonBulat(
          QStringLiteral("forum_outlined"), QStringLiteral("Chat tim"),
          [] { ChatStore::terbuka = !ChatStore::terbuka.value(); }, false, parent)
    , _ponsel(ponsel)
{
    setObjectName(QStringLiteral("chat"));
    _pantauRevisi = ChatStore::revisi.addNotifier([this] { ikuti(); });
    _pantauTerbuka = ChatStore::terbuka.addNotifier([this] { ikuti(); });
    ikuti();
}

QString TombolChat::teksTooltip(int belum)
{
    if (belum <= 0)
        return QStringLiteral("Chat tim");
    return QStringLiteral("Chat tim · ") + QString::number(belum) + QStringLiteral(" pesan belum dibaca");
}

void TombolChat::ikuti()
{
    const int n = ChatStore::totalBelum();
    setLencana(n);
    setTooltip(_ponsel ? teksTooltip(0) : teksTooltip(n));
    setAktif(!_ponsel && ChatStore::terbuka.value());
}

void TombolChat::pasang(ShellHost *shell)
{
    if (!shell)
        return;
    const QList<std::pair<QWidget *, bool>> tempat = {
        {shell->barAtas() ? shell->barAtas()->tempatChat() : nullptr, false},
        {shell->barPonsel() ? shell->barPonsel()->tempatChat() : nullptr, true},
    };
    for (const auto &[w, ponsel] : tempat) {
        if (!w || !w->layout() || w->findChild<TombolChat *>())
            continue;
        w->layout()->addWidget(new TombolChat(ponsel, w));
        w->show();
    }
}

} // namespace lotwise
