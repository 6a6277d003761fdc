#include "entrega_telas/manutencao_cardapio_telas.h"

#include "controles/cards/badge.h"
#include "controles/cards/botao.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/rotulo.h"
#include "entrega/cores_plataforma.h"
#include "entrega/delivery_rest_v2.h"
#include "entrega/dm_delivery_rest_v2.h"
#include "entrega_telas/comum_telas.h"
#include "entrega_telas/enviar_produtos_telas.h"
#include "entrega_telas/pendencias_vinculo_v2.h"
#include "integracao/adapters.h"
#include "integracao/loja.h"
#include "mesa_telas/dialogos_v2.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/erros/erro_operador.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace mesalto::entrega_telas {

using namespace controles;
using entrega::TLinhaCardapioV2;

namespace {

const QString kTela = QStringLiteral("tela");

TLinhaCardapioV2 DoRegistro(const dados::Registro& r) {
    TLinhaCardapioV2 l;
    l.item = r.valor(QStringLiteral("item")).toString();
    l.preco_plataforma = r.valor(QStringLiteral("preco_plataforma")).toString();
    l.codproduto = r.valor(QStringLiteral("codproduto")).toString();
    l.produto = r.valor(QStringLiteral("produto")).toString();
    l.preco_cadastro = r.valor(QStringLiteral("preco_cadastro")).toString();
    l.status = r.valor(QStringLiteral("status")).toString();
    l.cor = r.valor(QStringLiteral("cor")).toInt();
    l.dif_preco = r.valor(QStringLiteral("dif_preco")).toBool();
    l.id_externo = r.valor(QStringLiteral("id_externo")).toString();
    l.codigo_externo = r.valor(QStringLiteral("codigo_externo")).toString();
    return l;
}

} // namespace

TServicoCardapioV2 ServicoCardapioPadrao(bd::Conexao& c) {
    auto servico = std::make_shared<entrega::TcDeliveryRestV2>(
        c, entrega::TAguardeV2{[](const QString& t) { mesa_telas::TFAguardeV2::Mostrar(t, QStringLiteral("falando com a plataforma")); },
                               [] { mesa_telas::TFAguardeV2::Esconder(); }});
    TServicoCardapioV2 s;
    s.ConsultarCardapio = [servico](TServicoCardapioV2::Loja l) { return servico->ConsultarCardapio(l); };
    s.ConsultarProduto = [servico](TServicoCardapioV2::Loja l, const QString& cod) {
        return servico->ConsultarProduto(l, cod);
    };
    s.CorrigirVinculoProduto = [servico](TServicoCardapioV2::Loja l, const QString& id, const QString& nome, int cod) {
        return servico->CorrigirVinculoProduto(l, id, nome, cod);
    };
    s.AtualizarPreco = [servico](TServicoCardapioV2::Loja l, int cod) { return servico->AtualizarPreco(l, cod); };
    s.AtualizarPorPatch = [servico](TServicoCardapioV2::Loja l, int cod) { return servico->AtualizarPorPatch(l, cod); };
    s.AbrirEnviarProdutos = [](TServicoCardapioV2::Loja l) { entrega::TcDeliveryRestV2::AbrirEnviarProdutos(l); };
    bd::Conexao* con = &c;
    s.EscolherProduto = [con](QWidget* dono) { return TFPesquisaProdutoDelivery::Escolher(*con, dono); };
    return s;
}

TFManutencaoCardapioRestV2::TFManutencaoCardapioRestV2(bd::Conexao& c, entrega::IDadosManutencaoCardapio& ADados,
                                                       TServicoCardapioV2 AServico, QWidget* APai)
    : QDialog(APai, Qt::Dialog | Qt::FramelessWindowHint), m_c(c), FServico(std::move(AServico)),
      FRegras(ADados, CoresDaPaleta<entrega::TCoresCardapioV2>()) {
    auto* raiz = MolduraJanelaV2(this, QStringLiteral("FManutencaoCardapioRestV2"),
                                 QStringLiteral("Cardápio nas plataformas"), QSize(944, 604), 34, tbTitulo);
    btnFechar = tbTitulo->BotaoFechar();
    if (btnFechar)
        btnFechar->setToolTip(QStringLiteral("Fechar (Esc)"));
    bdgPlataforma = new TBadgeC(tbTitulo);
    bdgPlataforma->setObjectName(QStringLiteral("bdgPlataforma"));
    bdgPlataforma->setAjustarLargura(true);
    bdgPlataforma->setFixedHeight(20);

    auto* pnlFiltro = new QWidget(this);
    pnlFiltro->setFixedHeight(62);
    auto* lf = GradeDeFiltro(pnlFiltro, 6);
    cbLoja = ComboDeFiltro(pnlFiltro, QStringLiteral("cbLoja"), 300);
    cbLoja->setTextoVazio(QStringLiteral("Selecione a loja..."));
    cbSituacao = ComboDeFiltro(pnlFiltro, QStringLiteral("cbSituacao"), 180);
    cbSituacao->setItens({QStringLiteral("Todos"), QStringLiteral("Com vínculo"), QStringLiteral("Sem vínculo"),
                          QStringLiteral("Vínculo incorreto"), QStringLiteral("Inativo no Vianor")});
    cbSituacao->setIndice(0);
    edtBusca = BuscaDeFiltro(pnlFiltro, QStringLiteral("Item, produto ou código..."), 240);
    lblContador = ContadorDeFiltro(pnlFiltro, 150);
    lf->addWidget(Legenda(QStringLiteral("LOJA"), pnlFiltro), 0, 0);
    lf->addWidget(Legenda(QStringLiteral("SITUAÇÃO"), pnlFiltro), 0, 1);
    lf->addWidget(Legenda(QStringLiteral("BUSCAR"), pnlFiltro), 0, 2);
    lf->addWidget(cbLoja, 1, 0);
    lf->addWidget(cbSituacao, 1, 1);
    lf->addWidget(edtBusca, 1, 2);
    lf->setColumnStretch(3, 1);
    lf->addWidget(lblContador, 1, 4);
    raiz->addWidget(pnlFiltro);

    cdsCardapio = new dados::ConjuntoDados(this);
    cdsCardapio->AdicionarCampo(QStringLiteral("item"), dados::TipoCampo::Texto, 250);
    cdsCardapio->AdicionarCampo(QStringLiteral("preco_plataforma"), dados::TipoCampo::Texto, 20);
    cdsCardapio->AdicionarCampo(QStringLiteral("codproduto"), dados::TipoCampo::Texto, 20);
    cdsCardapio->AdicionarCampo(QStringLiteral("produto"), dados::TipoCampo::Texto, 250);
    cdsCardapio->AdicionarCampo(QStringLiteral("preco_cadastro"), dados::TipoCampo::Texto, 20);
    cdsCardapio->AdicionarCampo(QStringLiteral("status"), dados::TipoCampo::Texto, 40);
    cdsCardapio->AdicionarCampo(QStringLiteral("cor"), dados::TipoCampo::Inteiro32);
    cdsCardapio->AdicionarCampo(QStringLiteral("dif_preco"), dados::TipoCampo::Booleano);
    cdsCardapio->AdicionarCampo(QStringLiteral("id_externo"), dados::TipoCampo::Texto, 60);
    cdsCardapio->AdicionarCampo(QStringLiteral("codigo_externo"), dados::TipoCampo::Texto, 40);
    cdsCardapio->Open();

    lstCardapio = new TListaCardsC(this);
    PrepararListaV2(lstCardapio, QStringLiteral("lstCardapio"), 94, QStringLiteral("id_externo"),
                    QStringLiteral("Nenhum item no cardápio desta loja."));
    lstCardapio->setBordaCard(true);
    TPainelCardC* m = lstCardapio->Modelo();
    // Positions on a 916-pixel card; the template scales them to the real one.
    txtIdPlataforma =
        RotuloDeCard(m, QStringLiteral("txtIdPlataforma"), {16, 8, 520, 18}, trSubtexto, cdsCardapio, "id_externo");
    txtIdPlataforma->SetCorTexto(Paleta.TextoMuted);
    txtItem = RotuloDeCard(m, QStringLiteral("txtItem"), {16, 28, 520, 22}, trTitulo, cdsCardapio, "item");
    bdgVinculo = new TBadgeC(m);
    bdgVinculo->setObjectName(QStringLiteral("bdgVinculo"));
    bdgVinculo->setAjustarLargura(true);
    bdgVinculo->setGeometry(16, 60, 420, 22);
    lblPrecoPlataforma = RotuloDeCard(m, QStringLiteral("lblPrecoPlataforma"), {560, 18, 170, 20}, trSubtexto,
                                      cdsCardapio, "preco_plataforma");
    lblPrecoPlataforma->SetAlinhamento(Qt::AlignRight);
    lblPrecoCadastro = RotuloDeCard(m, QStringLiteral("lblPrecoCadastro"), {560, 44, 170, 24}, trTitulo, cdsCardapio,
                                    "preco_cadastro");
    lblPrecoCadastro->SetAlinhamento(Qt::AlignRight);
    btnVincularCard = new TBotaoC(m);
    btnVincularCard->setObjectName(QStringLiteral("btnVincularCard"));
    btnVincularCard->setEstilo(ebPrimario);
    btnVincularCard->setGeometry(750, 14, 150, 26);
    btnPrecoCard = new TBotaoC(m);
    btnPrecoCard->setObjectName(QStringLiteral("btnPrecoCard"));
    btnPrecoCard->setEstilo(ebSecundario);
    btnPrecoCard->setGeometry(750, 50, 150, 26);
    lstCardapio->OnPrepararCard = [this](TListaCardsC*, int, const TDadosCardC&) { PrepararCard(); };
    lstCardapio->setDataSource(cdsCardapio);
    btnVincularCard->OnClick = [this] { SolicitarAcao(entrega::acVincular); };
    btnPrecoCard->OnClick = [this] {
        SolicitarAcao(FRegras.PodePatch() ? entrega::acPatch : entrega::acPreco);
    };
    raiz->addWidget(lstCardapio, 1);

    QWidget* pnlAcoes = nullptr;
    auto* la = PainelDeAcoesV2(this, 52, &pnlAcoes);
    btnBaixar = new TBotaoC(pnlAcoes);
    btnBaixar->setObjectName(QStringLiteral("btnBaixar"));
    btnBaixar->setTexto(QStringLiteral("Baixar cardápio"));
    btnBaixar->Glifo()->setIcone(icSetaBaixo);
    btnBaixar->setEstilo(ebSecundario);
    btnBaixar->setFixedWidth(170);
    btnPublicar = new TBotaoC(pnlAcoes);
    btnPublicar->setObjectName(QStringLiteral("btnPublicar"));
    btnPublicar->setTexto(QStringLiteral("Enviar produtos"));
    btnPublicar->Glifo()->setIcone(icSetaDireita);
    btnPublicar->setEstilo(ebPrimario);
    btnPublicar->setFixedWidth(170);
    lblAjuda = new TRotuloC(pnlAcoes);
    lblAjuda->setObjectName(QStringLiteral("lblAjuda"));
    lblAjuda->SetVariante(trAjuda);
    lblAjuda->SetQuebrarLinha(true);
    lblAjuda->SetMaximoLinhas(2);
    la->addWidget(btnBaixar);
    la->addWidget(btnPublicar);
    la->addWidget(lblAjuda, 1);
    raiz->addWidget(pnlAcoes);

    aviso = AvisoDaJanela(this);

    btnBaixar->OnClick = [this] { BaixarCardapio(false); };
    btnPublicar->OnClick = [this] { btnPublicarClick(); };
    cbLoja->OnMudou = [this](TComboC*) { cbLojaChange(); };
    cbSituacao->OnMudou = [this](TComboC*) { AplicarFiltro(); };
    edtBusca->OnChange = [this](TEditC*) { AplicarFiltro(); };
    CarregarLojas();
}

TFManutencaoCardapioRestV2::~TFManutencaoCardapioRestV2() {
    lstCardapio->OnPrepararCard = nullptr;
    lstCardapio->setDataSource(nullptr);
}

void TFManutencaoCardapioRestV2::CarregarLojas() {
    cbLoja->setItens({});
    FLojaInfo.clear();
    const auto lojas = integracao::TController_IntegracaoDeliveryLoja(m_c).ListarAtivas();
    for (const auto& l : lojas) {
        const QString p = l->PlataformaNormalizada();
        cbLoja->AcrescentarComCodigo(entrega::DescricaoPlataformaLoja(p, l->Descricao), l->CodIntegracaoDeliveryLoja,
                                     TColor(entrega::CorPlataforma(p)));
        FLojaInfo.append({p, l->CodIntegracaoDeliveryLoja});
    }
    cbLoja->setIndice(FLojaInfo.isEmpty() ? -1 : 0);
    cbLojaChange();
}

void TFManutencaoCardapioRestV2::SelecionarLoja(int AIndice) {
    cbLoja->setIndice(AIndice);
    cbLojaChange();
}

void TFManutencaoCardapioRestV2::cbLojaChange() {
    FCodLoja = 0;
    FPlataforma.clear();
    FLoja.reset();
    const int i = cbLoja->Indice();
    if (i >= 0 && i < FLojaInfo.size()) {
        FPlataforma = FLojaInfo[i].first;
        FCodLoja = FLojaInfo[i].second;
        if (FCodLoja > 0)
            FLoja = integracao::TController_IntegracaoDeliveryLoja(m_c).Get(FCodLoja);
    }
    bdgPlataforma->setTexto(FPlataforma);
    const qint32 cor = entrega::CorPlataforma(FPlataforma);
    bdgPlataforma->setCor(cor == entrega::CorPlataformaPadrao ? Paleta.TextoMuted : TColor(cor));
    bdgPlataforma->setVisible(!FPlataforma.isEmpty());
    ConfigurarAcoes();
    BaixarCardapio(true);
}

void TFManutencaoCardapioRestV2::ConfigurarAcoes() {
    const bool podePreco = FLoja && integracao::CriarAdapterCardapioPublicacao(FLoja.get(), &m_c) != nullptr;
    const bool podePatch = FLoja && integracao::CriarAdapterCatalogoEdicao(FLoja.get(), &m_c) != nullptr;
    FRegras.DefinirLoja(FCodLoja, FPlataforma, FLoja ? FLoja->PrecoEnvio : QString(),
                        FLoja && FLoja->PrecoZeradoUsaVenda, podePreco, podePatch);
    btnBaixar->setVisible(FRegras.BaixarVisivel());
    btnPublicar->setVisible(FRegras.PublicarVisivel());
    lblAjuda->SetTexto(FRegras.Ajuda());
}

void TFManutencaoCardapioRestV2::BaixarCardapio(bool ASilencioso) {
    if (!FLoja || FCodLoja <= 0) {
        FRegras.Limpar();
        Espelhar();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restaurar {
        ~Restaurar() { QApplication::restoreOverrideCursor(); }
    } restaurar;
    std::optional<QString> falha;
    try {
        std::shared_ptr<integracao::TCardapioDelivery> menu =
            FServico.ConsultarCardapio ? FServico.ConsultarCardapio(FLoja.get()) : nullptr;
        if (menu)
            FRegras.PreencherDoCardapio(*menu);
        else
            FRegras.PreencherDosVinculos();
    } catch (const std::exception& e) {
        falha = entrega::TManutencaoCardapioRegras::AvisoFalhaDownload(
            erros::RegistrarErroOperador(e, QStringLiteral("TFManutencaoCardapioRestV2.BaixarCardapio")), ASilencioso);
        FRegras.PreencherDosVinculos();
    }
    Espelhar();
    if (falha)
        Avisar(*falha, QStringLiteral("erro"));
}

void TFManutencaoCardapioRestV2::Espelhar() {
    cdsCardapio->RemoverFiltro(kTela);
    cdsCardapio->DisableControls();
    cdsCardapio->EmptyDataSet();
    for (const auto& l : FRegras.Linhas())
        cdsCardapio->AppendRecord({l.item, l.preco_plataforma, l.codproduto, l.produto, l.preco_cadastro, l.status, l.cor,
                                   l.dif_preco, l.id_externo, l.codigo_externo});
    cdsCardapio->First();
    cdsCardapio->EnableControls();
    AplicarFiltro();
}

void TFManutencaoCardapioRestV2::AplicarFiltro() {
    FRegras.DefinirFiltro(cbSituacao->Indice(), edtBusca->Text());
    cdsCardapio->RemoverFiltro(kTela);
    cdsCardapio->DefinirFiltro(kTela, [this](const dados::Registro& r) { return FRegras.Passa(DoRegistro(r)); });
    lstCardapio->Recarregar();
    AtualizarContador();
}

void TFManutencaoCardapioRestV2::AtualizarContador() { lblContador->SetTexto(FRegras.Contador()); }

void TFManutencaoCardapioRestV2::PrepararCard() {
    if (cdsCardapio->RecordCount() == 0)
        return;
    const dados::ConjuntoDados& ds = *cdsCardapio;
    TLinhaCardapioV2 l;
    l.codproduto = ds.FieldByName(QStringLiteral("codproduto")).AsString();
    l.produto = ds.FieldByName(QStringLiteral("produto")).AsString();
    l.status = ds.FieldByName(QStringLiteral("status")).AsString();
    l.dif_preco = ds.FieldByName(QStringLiteral("dif_preco")).AsBoolean();
    const entrega::TCardCardapioV2 c = FRegras.Card(l);
    bdgVinculo->setTexto(c.Badge);
    bdgVinculo->setCor(c.CorBadge);
    lblPrecoPlataforma->SetCorTexto(c.CorPrecoPlataforma);
    lblPrecoCadastro->SetCorTexto(c.CorPrecoCadastro);
    btnVincularCard->setTexto(c.TextoVincular);
    btnPrecoCard->setTexto(c.TextoPreco);
    btnPrecoCard->setVisible(c.PrecoVisivel);
}

QString TFManutencaoCardapioRestV2::IdCorrente() const {
    return cdsCardapio->RecordCount() == 0 ? QString() : cdsCardapio->FieldByName(QStringLiteral("id_externo")).AsString();
}

TLinhaCardapioV2* TFManutencaoCardapioRestV2::LinhaCorrente() {
    if (cdsCardapio->RecordCount() == 0)
        return nullptr;
    return FRegras.Linha(IdCorrente());
}

void TFManutencaoCardapioRestV2::GravarLinha(const TLinhaCardapioV2& l) {
    // The row may leave the filter once it changed: the search goes by key.
    cdsCardapio->RemoverFiltro(kTela);
    if (cdsCardapio->Locate(QStringLiteral("id_externo"), l.id_externo)) {
        cdsCardapio->Edit();
        cdsCardapio->FieldByName(QStringLiteral("item")).SetAsString(l.item);
        cdsCardapio->FieldByName(QStringLiteral("preco_plataforma")).SetAsString(l.preco_plataforma);
        cdsCardapio->FieldByName(QStringLiteral("codproduto")).SetAsString(l.codproduto);
        cdsCardapio->FieldByName(QStringLiteral("produto")).SetAsString(l.produto);
        cdsCardapio->FieldByName(QStringLiteral("preco_cadastro")).SetAsString(l.preco_cadastro);
        cdsCardapio->FieldByName(QStringLiteral("status")).SetAsString(l.status);
        cdsCardapio->FieldByName(QStringLiteral("cor")).SetValue(l.cor);
        cdsCardapio->FieldByName(QStringLiteral("dif_preco")).SetValue(l.dif_preco);
        cdsCardapio->Post();
    }
    AplicarFiltro();
    cdsCardapio->Locate(QStringLiteral("id_externo"), l.id_externo);
}

void TFManutencaoCardapioRestV2::SolicitarAcao(entrega::TAcaoCardapioV2 AAcao) {
    if (!FRegras.SolicitarAcao(AAcao))
        return;
    FIdDaAcao = IdCorrente();
    QMetaObject::invokeMethod(this, [this] { ExecutarAcaoPendente(); }, Qt::QueuedConnection);
}

void TFManutencaoCardapioRestV2::ExecutarAcaoPendente() {
    const entrega::TAcaoCardapioV2 acao = FRegras.TomarAcao();
    if (acao == entrega::acNada)
        return;
    if (!FIdDaAcao.isEmpty() && IdCorrente() != FIdDaAcao)
        cdsCardapio->Locate(QStringLiteral("id_externo"), FIdDaAcao);
    // A failing platform call must not take the screen down with it.
    try {
        switch (acao) {
        case entrega::acVincular:
            VincularItem();
            break;
        case entrega::acPreco:
            EnviarPrecoItem();
            break;
        case entrega::acPatch:
            AtualizarItemPorPatch();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        Avisar(erros::RegistrarErroOperador(e, QStringLiteral("TFManutencaoCardapioRestV2.ExecutarAcaoPendente")),
               QStringLiteral("erro"));
    }
}

void TFManutencaoCardapioRestV2::VincularItem() {
    TLinhaCardapioV2* l = LinhaCorrente();
    if (!l)
        return;
    if (!FLoja) {
        Avisar(QStringLiteral("Selecione uma loja de integração."), QStringLiteral("alerta"));
        return;
    }
    if (l->id_externo.trimmed().isEmpty()) {
        Avisar(QStringLiteral("Este item não possui identificador externo para vincular."), QStringLiteral("alerta"));
        return;
    }
    const int cod = FServico.EscolherProduto ? FServico.EscolherProduto(this) : 0;
    if (cod <= 0)
        return;
    const QString id = l->id_externo;
    const integracao::TResultadoIntegracao r =
        FServico.CorrigirVinculoProduto(FLoja.get(), id.trimmed(), l->item, cod);
    l = FRegras.Linha(id);
    if (!l)
        return;
    if (!r.Sucesso) {
        Avisar(r.Mensagem, QStringLiteral("erro"));
        return;
    }
    FRegras.PreencherVinculo(*l, cod, entrega::TManutencaoCardapioRegras::PrecoDoTexto(l->preco_plataforma));
    GravarLinha(*l);
}

void TFManutencaoCardapioRestV2::EnviarPrecoItem() {
    TLinhaCardapioV2* l = LinhaCorrente();
    if (!l || !FLoja)
        return;
    const int cod = l->codproduto.toInt();
    if (cod <= 0) {
        Avisar(QStringLiteral("Vincule este item a um produto do Vianor antes de enviar o preço."), QStringLiteral("alerta"));
        return;
    }
    const integracao::TResultadoIntegracao r = FServico.AtualizarPreco(FLoja.get(), cod);
    if (r.Sucesso)
        AtualizarCard();
    else
        Avisar(r.Mensagem, QStringLiteral("erro"));
}

void TFManutencaoCardapioRestV2::AtualizarItemPorPatch() {
    TLinhaCardapioV2* l = LinhaCorrente();
    if (!l || !FLoja)
        return;
    const int cod = l->codproduto.toInt();
    if (cod <= 0) {
        Avisar(QStringLiteral("Vincule este item a um produto do Vianor antes de atualizar."), QStringLiteral("alerta"));
        return;
    }
    const integracao::TResultadoIntegracao r = FServico.AtualizarPorPatch(FLoja.get(), cod);
    if (!r.Sucesso) {
        Avisar(r.Mensagem, QStringLiteral("erro"));
        return;
    }
    Avisar(r.Mensagem, QStringLiteral("sucesso"));
    AtualizarCard();
}

void TFManutencaoCardapioRestV2::AtualizarCard() {
    TLinhaCardapioV2* l = LinhaCorrente();
    if (!l || l->codproduto.trimmed().isEmpty() || !FServico.ConsultarProduto)
        return;
    const QString id = l->id_externo;
    std::shared_ptr<integracao::TItemCardapioDelivery> item;
    try {
        item = FServico.ConsultarProduto(FLoja.get(), l->codproduto);
    } catch (const integracao::ErroIntegracao& e) {
        // What was sent stands; only the card's reading failed.
        Avisar(QStringLiteral("O item foi enviado, mas o cardápio da plataforma não pôde ser lido agora: ") + e.mensagem(),
               QStringLiteral("alerta"));
        return;
    }
    l = FRegras.Linha(id);
    if (!item || !l)
        return;
    l->item = item->Descricao;
    l->preco_plataforma = entrega::TManutencaoCardapioRegras::FormatarPreco(item->Preco);
    FRegras.PreencherVinculo(*l, l->codproduto.toInt(), item->Preco);
    GravarLinha(*l);
}

void TFManutencaoCardapioRestV2::btnPublicarClick() {
    if (!FLoja) {
        Avisar(QStringLiteral("Selecione uma loja de integração."), QStringLiteral("alerta"));
        return;
    }
    if (FServico.AbrirEnviarProdutos)
        FServico.AbrirEnviarProdutos(FLoja.get());
    BaixarCardapio(true);
}

void TFManutencaoCardapioRestV2::Avisar(const QString& ATexto, const QString& ATom) {
    FUltimoAviso = ATexto;
    FTomUltimoAviso = ATom;
    const TTomAvisoC tom = ATom == QLatin1String("erro")      ? TTomAvisoC::taErro
                           : ATom == QLatin1String("sucesso") ? TTomAvisoC::taSucesso
                                                              : TTomAvisoC::taAlerta;
    aviso->Mostrar(ATexto, tom);
}

void TFManutencaoCardapioRestV2::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFManutencaoCardapioRestV2::Executar(bd::Conexao& c) {
    // The board's data module answers the screen's data questions.
    TFManutencaoCardapioRestV2 f(c, entrega::ObterDMDeliveryRestV2(c), ServicoCardapioPadrao(c));
    mesa_telas::ExibirModalV2(&f);
}

void InstalarTelasCardapioV2(bd::Conexao& c) {
    bd::Conexao* con = &c;
    entrega::AbridorManutencaoCardapioV2 = [con] { TFManutencaoCardapioRestV2::Executar(*con); };
    entrega::AbridorEnviarProdutosV2 = [con](integracao::TIntegracaoDeliveryLoja* loja) {
        TFEnviarProdutosRestV2::Executar(*con, loja);
    };
}

} // namespace mesalto::entrega_telas
