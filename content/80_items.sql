-- Items sold at stations. Rows 1-3 are the three kinds of clone (the clone
-- facility offers exactly these); a stored clone revives a captain whose ship
-- is destroyed, at the cost of part of the captain's combat experience.
-- Category and Size are not read by the game.
INSERT INTO Item_Data (ID, Name, Description, Category, Size,
    Cost_Xarn, Cost_Rubies, Cost_Diamonds, Cost_Draconic, Cost_Lithium, Cost_Uranium, Cost_Plutonium, Cost_Nuclear_Waste)
VALUES
(1, 'Basic Clone',
    'A fast-grown clone with a rough memory imprint. If you wake in it, you keep 88% of your combat experience and lose the other 12%.',
    'Clone', 2000,
    500, 150, 120, 250, 50, 20, 10, 5),
(2, 'Standard Clone',
    'A clone grown to term with a full memory imprint. If you wake in it, you keep 90% of your combat experience and lose 10%.',
    'Clone', 2000,
    1500, 500, 400, 800, 150, 60, 30, 10),
(3, 'Premium Clone',
    'A clone kept in step with you by a quantum memory link. If you wake in it, you keep 93% of your combat experience and lose only 7%.',
    'Clone', 2000,
    4000, 1400, 1200, 2200, 400, 160, 80, 25);
