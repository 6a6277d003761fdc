// Table production guide and its pickup guide.
#include "impressao/consultas.h"
#include "impressao/impressores.h"
#include "plataforma/dados/conjunto.h"

#include <QSet>
#include <map>

namespace mesalto::impressao {

namespace {

struct ImpressoraDaRodada {
    int id = 0;
    QString fila;
    QString nome;
    int ordem = 1;
};

bool prioridadeSim(const QString& p) { return p == u"1" || p == u"t"; }
bool prioridadeNao(const QString& p) { return p == u"0" || p == u"f"; }

const QString Producao = QStringLiteral("PRODUCAO");

QString chaveProducao(const bd::Resultado& lista, int l, int cSeq, int cImpressao, int impressoraId) {
    return papeis::chave(lista.valor(l, cSeq).toInt(), lista.valor(l, cImpressao).toString(), Producao, impressoraId);
}

// A row is printed when every printer it goes to printed it; the state is
// checked again in the statement, so a row cancelled meanwhile keeps its
// cancellation guide. Adds the rows to mark to Seqs and their states to Estados.
void impressosDaLista(const bd::Resultado& lista, const QSet<QString>& impressos, QStringList& seqs,
                      QStringList& estados) {
    const int cImpId = lista.indiceColuna("impressora_id"), cImpressao = lista.indiceColuna("impressao"),
              cSeq = lista.indiceColuna("sequencia");
    std::map<int, std::pair<QString, bool>> marcar;
    for (int l = 0; l < lista.linhas(); ++l) {
        const bool ok = impressos.contains(chaveProducao(lista, l, cSeq, cImpressao, lista.valor(l, cImpId).toInt()));
        auto [it, novo] = marcar.try_emplace(lista.valor(l, cSeq).toInt(), lista.valor(l, cImpressao).toString(), ok);
        if (!novo) it->second.second = it->second.second && ok;
    }
    for (auto& [seq, e] : marcar)
        if (e.second) {
            seqs << QString::number(seq);
            estados << e.first;
        }
}

void marcarImpressos(bd::Conexao& con, int codPedido, const bd::Resultado& lista, const QSet<QString>& impressos) {
    QStringList seqs, estados;
    impressosDaLista(lista, impressos, seqs, estados);
    if (!seqs.isEmpty())
        con.executarPreparado(sql::QAtualizaImpressaoItens,
                     {{"codpedido", codPedido}, {"sequencias", seqs.join(u',')}, {"estados", estados.join(u',')}});
}

} // namespace

void TImpressoresRestV3::AcertarProducaoMesaV3(int codPedido) {
    m_linhasNaCups.erase(codPedido);
    bd::Conexao& con = dmAtual().conexao();
    // the papers first, then the rows, as a pass reads them
    const papeis::Pendentes pendentes =
        papeis::LerPendentes(con, QStringLiteral("produtopedido"), codPedido, sql::QListaItensProducaoV3,
                             {{"codpedido", codPedido}, {"sequencias", QVariant()}});
    marcarImpressos(con, codPedido, pendentes.linhas, pendentes.feitos.impressos);
    MarcarFilhoPendenteV3(codPedido);
}

QList<int> TImpressoresRestV3::PedidosComPapelNaCups() const {
    QList<int> r;
    for (const auto& [cod, linhas] : m_linhasNaCups)
        r << cod;
    return r;
}

void TImpressoresRestV3::AcertarProducaoNaCupsV3(const QList<int>& pedidos) {
    QList<int> comLinhas;
    for (int cod : pedidos)
        if (m_linhasNaCups.count(cod))
            comLinhas << cod;
    if (comLinhas.isEmpty())
        return;
    bd::Conexao& con = dmAtual().conexao();
    const std::map<int, papeis::Feitos> feitos = papeis::AcertarVarios(con, QStringLiteral("produtopedido"), comLinhas);
    QStringList seqs, estados, codigos;
    for (int cod : comLinhas) {
        auto it = m_linhasNaCups.find(cod);
        const bd::Resultado lista = std::move(it->second);
        m_linhasNaCups.erase(it);
        impressosDaLista(lista, feitos.at(cod).impressos, seqs, estados);
        codigos << QString::number(cod);
    }
    // Every row is one order's (the key is the row's own), so the orders'
    // rows go in one statement, and their children in one more.
    if (!seqs.isEmpty())
        con.executarPreparado(sql::QAtualizaImpressaoItens, {{"codpedido", codigos.join(u',')},
                                                             {"sequencias", seqs.join(u',')},
                                                             {"estados", estados.join(u',')}});
    con.executarPreparado(sql::QAtualizaFilhoPendenteV3, {{"codpedido", codigos.join(u',')}});
}

void TImpressoresRestV3::GuiaProducaoMesaV3(int codPedido) {
    TDMImpressoesRestV3& dm = CriaDM();
    bd::Conexao& con = dm.conexao();
    // what each printer already printed of these rows, or still prints, read
    // before the rows: a row another program marks meanwhile is not listed
    papeis::Pendentes pendentes =
        papeis::LerPendentes(con, QStringLiteral("produtopedido"), codPedido, sql::QListaItensProducaoV3,
                             {{"codpedido", codPedido}, {"sequencias", QVariant()}});
    const bd::Resultado& lista = pendentes.linhas;
    const papeis::Feitos& feitos = pendentes.feitos;

    const int cImpId = lista.indiceColuna("impressora_id"), cFila = lista.indiceColuna("impressora"),
              cNomeImp = lista.indiceColuna("nome_impressora"), cOrdem = lista.indiceColuna("ordem"),
              cImpressao = lista.indiceColuna("impressao"), cPrioridade = lista.indiceColuna("prioridade"),
              cSeq = lista.indiceColuna("sequencia"), cVia = lista.indiceColuna("via_item");

    // the printers of the run: lowest link order first, then by name
    std::map<int, ImpressoraDaRodada> porId;
    for (int l = 0; l < lista.linhas(); ++l) {
        const int id = lista.valor(l, cImpId).toInt();
        auto [it, novo] = porId.try_emplace(id);
        if (novo) {
            it->second = {id, lista.valor(l, cFila).toString(), lista.valor(l, cNomeImp).toString(),
                          lista.valor(l, cOrdem).toInt()};
        } else {
            it->second.ordem = std::min(it->second.ordem, lista.valor(l, cOrdem).toInt());
        }
    }
    std::vector<ImpressoraDaRodada> impressoras;
    for (auto& [id, i] : porId) impressoras.push_back(i);
    std::stable_sort(impressoras.begin(), impressoras.end(), [](const auto& a, const auto& b) {
        return a.ordem != b.ordem ? a.ordem < b.ordem : a.fila.compare(b.fila, Qt::CaseInsensitive) < 0;
    });

    if (impressoras.empty()) {
        MarcarFilhoPendenteV3(codPedido);
        return;
    }

    QSet<QString> impressos = feitos.impressos;
    auto chave = [&](int l, int impressoraId) { return chaveProducao(lista, l, cSeq, cImpressao, impressoraId); };
    auto chaveTicket = [&](int l, int impressoraId) {
        return papeis::chave(lista.valor(l, cSeq).toInt(), QStringLiteral("0"), Producao, impressoraId);
    };
    // Only a line cancelled straight from the queue keeps its ticket's
    // records (marking a line forgets them): a printer of the run without
    // one for such a line never got its ticket.
    auto nuncaTeveOTicket = [&](int l, int impressoraId) {
        if (feitos.fora.contains(chaveTicket(l, impressoraId)))
            return false;
        for (const auto& [id, i] : porId)
            if (feitos.fora.contains(chaveTicket(l, id)))
                return true;
        return false;
    };

    int senha = 0, senhaCancelada = 0;
    bool senhaNova = false;
    // the history of the run before, when there is one to clear
    if (lista.linhas() > 0 && lista.valor(0, lista.indiceColuna("tem_historico")).toBool())
        LimparHistoricoDaRodada(QStringLiteral("produtopedido"), codPedido);
    if (dm.config().senhaRetiradaMesa) LerSequenciaDaRodadaV3(codPedido, senha, senhaCancelada, senhaNova);

    const QString contexto = QStringLiteral("ProducaoMesa.Pedido") + QString::number(codPedido);
    // a paper of this run, or of an earlier one, is still printing at CUPS
    bool naCups = false;

    for (const ImpressoraDaRodada& p : impressoras) {
        // a row this printer printed (or still prints) is not for it any more
        auto faltaAqui = [&](int l) { return !feitos.fora.contains(chave(l, p.id)); };
        for (int l = 0; l < lista.linhas() && !naCups; ++l)
            naCups = lista.valor(l, cImpId).toInt() == p.id && feitos.fora.contains(chave(l, p.id)) &&
                     !feitos.impressos.contains(chave(l, p.id));
        auto daImpressora = [&](int l) { return lista.valor(l, cImpId).toInt() == p.id && faltaAqui(l); };
        auto estado = [&](int l) { return lista.valor(l, cImpressao).toString(); };
        bool temPendente = false;
        for (int l = 0; l < lista.linhas(); ++l)
            if (daImpressora(l) && estado(l) == u"0") temPendente = true;
        // with grouped production a printer with pending items gets the whole batch once
        auto selecionada = [&](int l) {
            if (!dm.config().agrupadaMesa) return daImpressora(l);
            return temPendente && lista.valor(l, cVia).toInt() == 1 && faltaAqui(l);
        };

        // a dish cancelled while its ticket was still out here waits for that
        // ticket: printed, it is cancelled; given up by CUPS, there is nothing
        // to cancel (the settling forgets both)
        auto ticketFora = [&](int l) {
            const QString k = chaveTicket(l, p.id);
            return feitos.fora.contains(k) && !feitos.impressos.contains(k);
        };
        // cancelled while its ticket was out on another printer only: this
        // one never showed the dish, and its CANCELAR counts as done
        RegistroPapel semTicket{QStringLiteral("produtopedido"), codPedido, Producao, {}};
        for (int l = 0; l < lista.linhas(); ++l)
            if (estado(l) == u"2" && daImpressora(l) && nuncaTeveOTicket(l, p.id)) {
                semTicket.itens.push_back({lista.valor(l, cSeq).toInt(), estado(l)});
                impressos.insert(chave(l, p.id));
            }
        if (!semTicket.itens.isEmpty())
            papeis::MarcarImpresso(con, semTicket, p.id);
        auto cancelavel = [&](int l) {
            return estado(l) == u"2" && daImpressora(l) && !ticketFora(l) && !nuncaTeveOTicket(l, p.id);
        };
        struct Guia { QString tipo; std::function<bool(int)> filtro; };
        const Guia guias[] = {
            {QStringLiteral("CANCELAR"), cancelavel},
            {QStringLiteral("PRIORIDADE"),
             [&](int l) { return selecionada(l) && estado(l) == u"0" && prioridadeSim(lista.valor(l, cPrioridade).toString()); }},
            {QStringLiteral("MESA"),
             [&](int l) { return selecionada(l) && estado(l) == u"0" && prioridadeNao(lista.valor(l, cPrioridade).toString()); }},
        };
        for (const Guia& g : guias) {
            QList<int> linhas;
            for (int l = 0; l < lista.linhas(); ++l)
                if (g.filtro(l)) linhas << l;
            if (linhas.isEmpty()) continue;
            auto ds = conjuntoDe(lista, g.filtro);

            relatorio::Relatorio rel = dm.Modelo(QStringLiteral("frxProducaoMesaV3"));
            rel.registrarConjunto(QStringLiteral("GuiaProducaoMesaV3"), ds.get());
            const QString mesa = ds->FieldByName("mesa").AsString();
            const QString local = ds->FieldByName("localizacao").AsString().trimmed();
            const QString cliente = ds->FieldByName("nomecliente").AsString().trimmed();
            auto& vMesa = rel.objeto(QStringLiteral("vMesaComandaMesaV3"));
            auto& vDestino = rel.objeto(QStringLiteral("vDestinoMesaV3"));
            if (!local.isEmpty()) {
                vMesa.definirTexto(QStringLiteral("COMANDA: ") + mesa);
                vDestino.definirTexto(QStringLiteral("NA MESA: ") + local);
            } else if (!cliente.isEmpty()) {
                vMesa.definirTexto(QStringLiteral("MESA: ") + mesa);
                vDestino.definirTexto(QStringLiteral("CLIENTE: ") + cliente);
            } else {
                vDestino.definirTexto(QString());
                vMesa.definirTexto(QStringLiteral("MESA: ") + mesa);
            }
            rel.banda(QStringLiteral("Footer1MesaV3")).visivel = g.tipo == u"PRIORIDADE";
            auto& kind = rel.objeto(QStringLiteral("Memo1MesaV3"));
            kind.definirTexto(g.tipo);
            if (g.tipo == u"MESA") {
                kind.cor = Qt::black;
                kind.fundo = Qt::white;
                kind.fonte.tamanho = 16;
            } else {
                kind.cor = Qt::white;
                kind.fundo = Qt::black;
                kind.fonte.tamanho = 22;
            }
            const int numero = g.tipo == u"CANCELAR" ? senhaCancelada : senha;
            rel.banda(QStringLiteral("TitleSenhaMesaV3")).visivel = numero > 0;
            rel.objeto(QStringLiteral("MemoSenhaMesaV3")).definirTexto(QStringLiteral("SENHA ") + QString::number(numero));
            auto& pedido = rel.objeto(QStringLiteral("Memo7MesaV3"));
            pedido.visivel = true;
            pedido.definirTexto(QStringLiteral("Pedido: ") + QString::number(codPedido));

            QList<int> itens;
            RegistroPapel registro{QStringLiteral("produtopedido"), codPedido, Producao, {}};
            for (int l : linhas) {
                itens << lista.valor(l, cSeq).toInt();
                registro.itens.push_back({lista.valor(l, cSeq).toInt(), estado(l)});
            }
            const ResultadoPapel r = ImprimirRegistrado(rel, p.fila, contexto, p.id, registro, itens);
            if (r == ResultadoPapel::Impresso)
                for (int l : linhas) impressos.insert(chave(l, p.id));
            naCups = naCups || r == ResultadoPapel::Fora;
        }
    }

    if (senhaNova)
        GuiaRetiradaV3(sql::QRetiradaMesaV3, QStringLiteral("RetiradaMesa.Pedido") + QString::number(codPedido),
                       QStringLiteral("produtopedido"), codPedido, senha);

    marcarImpressos(con, codPedido, lista, impressos);
    // rows whose papers are still at CUPS are settled with the next pass's
    // orders (their children then too), over the rows read here
    if (naCups) {
        m_linhasNaCups.insert_or_assign(codPedido, std::move(pendentes.linhas));
    } else {
        m_linhasNaCups.erase(codPedido);
        MarcarFilhoPendenteV3(codPedido);
    }
}

} // namespace mesalto::impressao
