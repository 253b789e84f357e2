-- Demo data: a few sales orders for the order list to show.
INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, data_entrega, situacao) VALUES
    (1, 1001, timestamp '2024-03-18 00:00:00', 'P'),
    (2, 1002, timestamp '2024-03-19 00:00:00', 'A'),
    (3, 1003, timestamp '2024-03-20 00:00:00', 'F');
