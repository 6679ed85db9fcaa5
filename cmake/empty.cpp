// Stands in for the game sources while there are none.
