-- The reasons a clerk may give when cancelling an order.
INSERT INTO vorta_ven.motivo_cancelamento (sequencial_motivo_cancelamento, descricao) VALUES
    (2, 'DESISTÊNCIA DO CLIENTE'),
    (3, 'PEDIDO EM DUPLICIDADE'),
    (4, 'PREÇO NÃO ACEITO'),
    (5, 'FALTA DE PRODUTO')
ON CONFLICT DO NOTHING;
