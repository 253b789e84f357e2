-- A FIFO campaign of the company on its best-selling cut, for the first
-- representative in the retail table, valid around today.
INSERT INTO vorta_ven.campanha_fifo (id_campanha_fifo, descricao, codigo_empresa, data_vigencia_inicial,
    data_vigencia_final)
VALUES (1, 'Campanha FIFO Picanha', 1, current_date - 150, current_date + 60);
INSERT INTO vorta_ven.campanha_fifo_item (id_campanha_fifo, sequencial_produto) VALUES (1, 1);
INSERT INTO vorta_ven.campanha_fifo_representante (id_campanha_fifo, codigo_representante) VALUES (1, 1);
INSERT INTO vorta_ven.campanha_fifo_tabela_preco (id_campanha_fifo, sequencial_tabela_preco) VALUES (1, 1);
